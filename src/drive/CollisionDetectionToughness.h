#pragma once
// CollisionDetectionToughness: on the player car's colliders; every collision start
// costs the car a hit (the health manager decides whether it counts).
#include "platform/core/Component.h"

namespace vornask {

class CollisionDetectionToughness : public Component {
    VORNASK_COMPONENT(CollisionDetectionToughness)
public:
    void OnCollisionEnter(const Collision& collision) override;
};

} // namespace vornask
