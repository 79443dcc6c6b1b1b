/*
 * Adds a collider to its engine's physics world on enable and takes it out on disable or
 * destruction.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"

namespace vornask {

Collider::~Collider() {
    if (PhysicsWorld* world = mLink.World()) world->Remove(*this);
}

void Collider::OnEnable() { PhysicsWorld::Of(GetEngine()).Add(*this); }

void Collider::OnDisable() {
    if (PhysicsWorld* world = mLink.World()) world->Remove(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    const ColliderRecord* record = mLink.Record();
    // Each link is checked in turn, so a collider without a record or body gives null.
    return record && record->body ? record->body->component : nullptr;
}

} // namespace vornask
