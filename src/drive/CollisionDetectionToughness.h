#pragma once
// CollisionDetectionToughness: on the player car's colliders; every collision start with
// an obstacle costs the car a hit (the health manager decides whether it counts); the
// road, its kerbs and pavement edges included (RoadContact), costs nothing.
#include "platform/core/Component.h"

namespace vornask {

class CollisionDetectionToughness : public Component {
    VORNASK_COMPONENT(CollisionDetectionToughness)
public:
    void OnCollisionEnter(const Collision& collision) override;
};

} // namespace vornask
