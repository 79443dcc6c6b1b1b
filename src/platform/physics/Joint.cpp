/*
 * Enters a joint into its engine's physics world when enabled and takes it out when disabled or
 * destroyed.
 */
#include "platform/physics/Joint.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"

namespace vornask {

Joint::~Joint() {
    // Null once JointSet has unlinked the joint, as when the world goes first.
    if (PhysicsWorld* world = mLink.World()) world->Remove(*this);
}

void Joint::OnEnable() { PhysicsWorld::Of(GetEngine()).Add(*this); }

void Joint::OnDisable() {
    if (PhysicsWorld* world = mLink.World()) world->Remove(*this);
}

// Still false right after OnEnable, until JointSet::SyncOne adds the constraint.
bool Joint::IsActing() const { return mLink.Record() && mLink.Record()->inWorld; }

} // namespace vornask
