#include "drive/CollisionDetectionToughness.h"

#include "drive/HealthManager.h"
#include "drive/RoadContact.h"

namespace vornask {

void CollisionDetectionToughness::OnCollisionEnter(const Collision& collision) {
    if (RoadContact::IsRoad(collision)) return;
    if (HealthManager* health = HealthManager::Instance()) health->GotHit();
}

} // namespace vornask
