/*
 * Lays out a flat oval as a closed centre line at y = 0, driven clockwise from the start of the
 * left straight, and puts one box of ground under it. Build makes both; the start pose and the
 * road test are then worked out from the path alone, so they follow any change to CentreLine.
 */
#include "platform/vehicle/OvalTrack.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Units.h"
#include "platform/physics/BoxCollider.h"

namespace vornask {

DrivePath OvalTrack::CentreLine(const OvalTrackLayout& layout) {
    std::vector<glm::vec3> points;
    const float half = layout.straight * 0.5f, r = layout.radius;
    auto straight = [&](float x, float fromZ, float toZ) {
        // Rounding down makes steps no shorter than the spacing: 100 m at 8 m gives 12 steps of
        // 8.33 m. The end point is left to the next piece, so joints aren't doubled.
        int count = std::max(1, static_cast<int>(std::abs(toZ - fromZ) / layout.spacing));
        for (int i = 0; i < count; ++i) points.emplace_back(x, 0.0f, fromZ + (toZ - fromZ) * i / count);
    };
    auto corner = [&](float centreZ, float fromAngle) {
        int count = std::max(4, static_cast<int>(units::kPi * r / layout.spacing));
        for (int i = 0; i < count; ++i) {
            // From kPi the far corner runs x = -r, 0, r, bulging to z = half + r midway.
            float a = fromAngle - units::kPi * i / count; // clockwise seen from above
            points.emplace_back(r * std::cos(a), 0.0f, centreZ + r * std::sin(a));
        }
    };
    straight(-r, -half, half); // left side, heading +z
    corner(half, units::kPi);          // far corner, around to the right side
    straight(r, half, -half);  // right side, heading -z
    corner(-half, 0.0f);       // near corner, back to the start
    return DrivePath(std::move(points), true);
}

OvalTrack OvalTrack::Build(Engine& engine, const OvalTrackLayout& layout) {
    OvalTrack track;
    track.layout = layout;
    track.path = CentreLine(layout);
    GameObject& ground = engine.CreateObject("OvalGround");
    // Ground well past the road, so a car that leaves it is still on the ground.
    float sizeX = 2.0f * (layout.radius + layout.width) + 400.0f;
    // The ground reaches 200 m plus half a road width past the road's outer edge on every side.
    float sizeZ = layout.straight + 2.0f * (layout.radius + layout.width) + 400.0f;
    // Half the box's 1 m height, which puts its top at y = 0, level with the path.
    ground.GetTransform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
    ground.AddComponent<BoxCollider>(glm::vec3(sizeX, 1.0f, sizeZ)).friction = 0.9f;
    track.ground = &ground;
    return track;
}

glm::vec3 OvalTrack::StartPosition(float distance, float lateral) const {
    glm::vec3 tangent = path.TangentAt(distance);
    // Heading +z gives +x, so a positive lateral moves towards the infield on this clockwise lap.
    glm::vec3 right(tangent.z, 0.0f, -tangent.x);
    return path.PointAt(distance) + right * lateral;
}

glm::quat OvalTrack::StartRotation(float distance) const {
    glm::vec3 t = path.TangentAt(distance);
    // Yaw is measured from +z: a tangent along +x gives 90 degrees.
    return glm::angleAxis(std::atan2(t.x, t.z), glm::vec3(0, 1, 0));
}

// A positive margin narrows the road: width 12 and margin 1 accept offsets up to 5 m either side.
bool OvalTrack::OnRoad(const glm::vec3& position, float margin) const {
    float along = path.Project(position);
    return std::abs(path.LateralOffset(position, along)) <= layout.width * 0.5f - margin;
}

} // namespace vornask
