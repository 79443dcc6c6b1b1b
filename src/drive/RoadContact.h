#pragma once
// RoadContact: tells the road from an obstacle when the player car touches something.
// The road is every collider whose object (or whose body's object) is tagged "Road": the
// track builder tags the ground and the drivable mesh (asphalt, run-off, kerbs and the
// pavements with their edges). A wheel or the body brushing those while sliding is part
// of driving: it neither wastes the drift nor costs health. Everything else (walls,
// buildings, barriers, props, traffic, people) is an obstacle.
namespace vornask {

struct Collision;

class RoadContact {
public:
    static constexpr const char* kTag = "Road";

    // True when the other side of the collision is part of the road.
    static bool IsRoad(const Collision& collision);
};

} // namespace vornask
