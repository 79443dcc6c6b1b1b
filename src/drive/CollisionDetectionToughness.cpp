#include "drive/CollisionDetectionToughness.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "drive/HealthManager.h"
#include "drive/RoadContact.h"
#include "platform/physics/Collision.h"

namespace vornask {

float CollisionDetectionToughness::ApproachSpeed(const Collision& collision) {
    if (collision.contacts.empty()) return glm::length(collision.relativeVelocity);
    // The normal points from the other side toward this one: closing is against it.
    return std::max(-glm::dot(collision.relativeVelocity, collision.contacts.front().normal), 0.0f);
}

void CollisionDetectionToughness::OnCollisionEnter(const Collision& collision) {
    if (RoadContact::IsRoad(collision) || ApproachSpeed(collision) < kImpactSpeed) return;
    if (HealthManager* health = HealthManager::Instance()) health->GotHit();
}

} // namespace vornask
