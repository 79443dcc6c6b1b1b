#include "drive/CollisionDetectionToughness.h"

#include "drive/HealthManager.h"

namespace vornask {

void CollisionDetectionToughness::OnCollisionEnter(const Collision&) {
    if (HealthManager* health = HealthManager::Instance()) health->GotHit();
}

} // namespace vornask
