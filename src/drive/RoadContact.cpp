/*
 * Classifies a collision as road by tag, trying the touched collider's own object first and then
 * the collision's object.
 */
#include "drive/RoadContact.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace vornask {

bool RoadContact::IsRoad(const Collision& collision) {
    if (collision.collider && collision.collider->GetGameObject().CompareTag(kTag)) return true;
    return collision.gameObject && collision.gameObject->CompareTag(kTag);
}

} // namespace vornask
