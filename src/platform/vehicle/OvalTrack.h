#pragma once
// OvalTrack: a flat oval test track: two straights joined by two half circles, driven
// clockwise seen from above (both corners turn right). It builds the ground (one static
// box) and gives the centre line as a DrivePath; the road is `width` wide around it.
// Tests, benchmarks and the bot's demo use it.
#include <glm/gtc/quaternion.hpp>

#include "platform/vehicle/DrivePath.h"

namespace vornask {

class Engine;
class GameObject;

struct OvalTrackLayout {
    float straight = 110.0f; // metres, each straight
    float radius = 36.0f;    // metres, the corners' centre-line radius
    float width = 14.0f;     // metres of road
    float spacing = 2.0f;    // metres between path points
};

struct OvalTrack {
    OvalTrackLayout layout;
    DrivePath path;
    GameObject* ground = nullptr;

    // The ground and the path. Distance 0 is the start of the left straight, heading +z.
    static OvalTrack Build(Engine& engine, const OvalTrackLayout& layout = {});
    static DrivePath CentreLine(const OvalTrackLayout& layout);

    // A start position `distance` metres along the path, with the heading there.
    glm::vec3 StartPosition(float distance, float lateral = 0.0f) const;
    glm::quat StartRotation(float distance) const;
    bool OnRoad(const glm::vec3& position, float margin = 0.0f) const;
};

} // namespace vornask
