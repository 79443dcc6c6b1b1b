#pragma once
// CollisionDetectionToughness: on the player car's colliders; every collision start that
// is an impact with an obstacle costs the car a hit (the health manager decides whether it
// counts). The road, its kerbs and pavement edges (RoadContact) cost nothing, and neither
// does a contact that begins while the car closes on the other side slower than
// kImpactSpeed (resting or pushing against a wall, scraping along it, touching it again
// after a bounce).
#include "platform/core/Component.h"

namespace vornask {

class CollisionDetectionToughness : public Component {
    VORNASK_COMPONENT(CollisionDetectionToughness)
public:
    static constexpr float kImpactSpeed = 1.0f; // m/s along the contact normal

    void OnCollisionEnter(const Collision& collision) override;

    // How fast this side closed on the other along the first contact's normal when the
    // contact began (m/s, 0 when moving apart); a collision without contact points
    // counts as closing at its whole relative speed.
    static float ApproachSpeed(const Collision& collision);
};

} // namespace vornask
