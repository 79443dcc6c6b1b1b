/*
 * Registers a wheel with the engine's physics world while it is enabled and answers queries from
 * the state the simulation last wrote. Removal goes through the link, so it is skipped when the
 * wheel has no world.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/core/Engine.h"
#include "platform/core/Units.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"

namespace vornask {

WheelCollider::~WheelCollider() {
    if (PhysicsWorld* world = mLink.World()) world->Remove(*this);
}

void WheelCollider::OnEnable() { PhysicsWorld::Of(GetEngine()).Add(*this); }

void WheelCollider::OnDisable() {
    if (PhysicsWorld* world = mLink.World()) world->Remove(*this);
}

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
    if (mPosed) {
        position = mState.position;
        rotation = mState.rotation;
        return;
    }
    // Not simulated yet: hanging at full extension below the mount.
    const Transform& t = GetTransform();
    // With 0.14 m of travel the centre sits 0.14 m below the mount; spin is left out of the
    // rotation.
    position = t.TransformPoint(center) - t.Up() * suspensionDistance;
    rotation = t.Rotation() * glm::angleAxis(glm::radians(steerAngle), glm::vec3(0, 1, 0));
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    // An airborne wheel leaves the caller's `hit` untouched.
    if (!mState.grounded) return false;
    hit = mState.hit;
    return true;
}

float WheelCollider::Rpm() const { return units::RadPerSecondToRpm(mState.angularVelocity); }

Rigidbody* WheelCollider::AttachedRigidbody() const {
    const WheelRecord* record = mLink.Record();
    // Null both without a record and when the record has no body.
    return record && record->body ? record->body->component : nullptr;
}

} // namespace vornask
