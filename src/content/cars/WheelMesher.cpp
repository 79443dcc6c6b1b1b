/*
 * Shapes a wheel's parts as solids of revolution about Y, where the lathe and cylinder builders
 * work, and turns each finished part so that its axle lies along X. Heights along Y therefore
 * become positions along the axle, with +Y ending up as the outer face. The detail level changes
 * segment counts and the spokes' bevels, not the dimensions.
 */
#include "content/cars/WheelMesher.h"

#include <algorithm>

#include "content/cars/MeshTools.h"
#include "platform/render/MeshBuilder.h"

namespace vornask {
namespace {

// Lathe shapes turn about Y; the wheel turns about X.
MeshData TurnedToAxle(const MeshData& latheShape) {
    MeshData out;
    out.Append(latheShape, MeshTools::AlongX());
    return out;
}

} // namespace

// Tyre and dish meet at rimRadius, so they need the same count for their facets to line up there.
int WheelMesher::RoundSegments(WheelDetail detail) { return detail == WheelDetail::Close ? 28 : 18; }

// The profile runs from the inner bead over the tread to the outer bead, and stays open at
// rimRadius, where the rim fills it. A width of 0.2 gives a shoulder of 0.04 and a flat tread from
// -0.06 to 0.06; from a width of 0.25 up the shoulder stays at 0.05.
MeshData WheelMesher::Tyre(float radius, float width, float rimRadius, WheelDetail detail) {
    const float w = width * 0.5f, shoulder = std::min(0.05f, width * 0.2f);
    // Bottom sidewall (inner side), tread, top sidewall (outer side).
    const std::vector<glm::vec2> profile = {
        {rimRadius, -w},          {radius - 0.04f, -w},          {radius - 0.012f, -w + 0.018f},
        {radius, -w + shoulder},  {radius, w - shoulder},        {radius - 0.012f, w - 0.018f},
        {radius - 0.04f, w},      {rimRadius, w},
    };
    return TurnedToAxle(MeshBuilder::Lathe(profile, RoundSegments(detail)));
}

MeshData WheelMesher::Rim(float rimRadius, float width, int spokes, WheelDetail detail) {
    const bool close = detail == WheelDetail::Close;
    const float w = width * 0.5f;
    // Starts and ends at radius 0, so the dish closes on the axle at both faces.
    const std::vector<glm::vec2> dish = {
        {0.0f, -w * 0.55f},         {rimRadius * 0.96f, -w * 0.8f}, {rimRadius, -w * 0.72f},
        {rimRadius, w * 0.7f},      {rimRadius * 0.93f, w * 0.86f}, {rimRadius * 0.85f, w * 0.62f},
        {rimRadius * 0.28f, w * 0.1f}, {0.0f, w * 0.22f},
    };
    MeshData rim = MeshBuilder::Lathe(dish, RoundSegments(detail));
    // Spokes from the hub to the lip, proud of the dish.
    const float length = rimRadius * 0.78f, thickness = 0.035f, spokeWidth = std::max(0.035f, rimRadius * 0.22f);
    const glm::vec3 spokeSize{spokeWidth, thickness, length};
    MeshData spoke = close ? MeshBuilder::BevelledBox(spokeSize, 0.01f, 1) : MeshBuilder::Box(spokeSize);
    spokes = std::max(spokes, 3);
    for (int k = 0; k < spokes; ++k) {
        float angle = 360.0f * static_cast<float>(k) / static_cast<float>(spokes);
        // Read from the right: the spoke is tilted about its own centre, which lifts its outer end
        // toward the outer face, then moved out along Z, and only then swung round the axle. With
        // rimRadius 0.3 it is 0.234 long and, before the tilt, reaches from 0.03 to 0.264, so its
        // inner end lies under the hub cap.
        glm::mat4 place = MeshTools::Pose(glm::vec3(0.0f), glm::vec3(0.0f, angle, 0.0f)) *
                          MeshTools::Pose({0.0f, w * 0.42f, 0.5f * length + 0.03f}, glm::vec3(-8.0f, 0.0f, 0.0f));
        rim.Append(spoke, place);
    }
    rim.Append(MeshBuilder::Cylinder(0.055f, 0.05f, close ? 16 : 8), MeshTools::Pose({0.0f, w * 0.45f, 0.0f}));
    return TurnedToAxle(rim);
}

MeshData WheelMesher::Brake(float rimRadius, float width, WheelDetail detail) {
    const float w = width * 0.5f;
    MeshData brake = MeshBuilder::Cylinder(rimRadius * 0.78f, 0.028f, RoundSegments(detail));
    MeshData out;
    // The offset is applied before the turn, so it becomes a shift along the axle toward the inner
    // side; in the other order it would move the disc vertically.
    out.Append(brake, MeshTools::AlongX() * MeshTools::Pose({0.0f, -w * 0.15f, 0.0f}));
    return out;
}

} // namespace vornask
