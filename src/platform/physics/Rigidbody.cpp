/*
 * Gives a game object its motion state, held by a Bullet body while one exists and by the pending
 * fields otherwise. OnEnable and OnDisable register the component with the PhysicsWorld and take
 * it out again; the methods between them look the body up through mLink on each call and choose
 * the live or the pending path. Forces and torques are converted to what Bullet expects, a force
 * or an impulse, and wake the body first. The interpolated getters blend the two poses kept in the
 * record.
 */
#include "platform/physics/Rigidbody.h"

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"

namespace vornask {
namespace {

using bullet::ToBt;
using bullet::ToGlm;

// The Bullet body once it exists.
btRigidBody* BodyOf(const PhysicsLink<BodyRecord>& link) {
    return link.Record() && link.Record()->body ? link.Record()->body.get() : nullptr;
}

// Inertia (about the centre of mass) times a world vector, for torques given as accelerations.
glm::vec3 InertiaTimes(const btRigidBody& body, const glm::vec3& world) {
    // Bullet stores the inverse inertia as a diagonal in the body's own axes, so the vector is
    // turned into that frame, divided there and turned back. An inverse of 0.5 turns 3 rad/s² into
    // a torque of 6 N·m; an axis with inverse 0 cannot be turned and gets none.
    btMatrix3x3 basis = body.getWorldTransform().getBasis();
    btVector3 local = basis.transpose() * ToBt(world);
    btVector3 inv = body.getInvInertiaDiagLocal();
    for (int i = 0; i < 3; ++i) local[i] = inv[i] > 0.0f ? local[i] / inv[i] : 0.0f;
    return ToGlm(basis * local);
}

} // namespace

Rigidbody::~Rigidbody() {
    if (PhysicsWorld* world = mLink.World()) world->Remove(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(GetEngine()).Add(*this); }

void Rigidbody::OnDisable() {
    // Must come before Remove: the velocities are read from the body, and the getters fall back on
    // these copies once there is none.
    if (btRigidBody* body = BodyOf(mLink)) {
        mPendingVelocity = ToGlm(body->getLinearVelocity());
        mPendingAngularVelocity = ToGlm(body->getAngularVelocity());
    }
    if (PhysicsWorld* world = mLink.World()) world->Remove(*this);
}

glm::vec3 Rigidbody::Velocity() const {
    const btRigidBody* body = BodyOf(mLink);
    return body ? ToGlm(body->getLinearVelocity()) : mPendingVelocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (btRigidBody* body = BodyOf(mLink)) {
        body->setLinearVelocity(ToBt(velocity));
        // A sleeping body is not integrated, so without waking it the new velocity would not move
        // it.
        body->activate(true);
    } else {
        mPendingVelocity = velocity;
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    const btRigidBody* body = BodyOf(mLink);
    return body ? ToGlm(body->getAngularVelocity()) : mPendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (btRigidBody* body = BodyOf(mLink)) {
        body->setAngularVelocity(ToBt(angularVelocity));
        body->activate(true);
    } else {
        mPendingAngularVelocity = angularVelocity;
    }
}

glm::vec3 Rigidbody::PointVelocity(const glm::vec3& worldPoint) const {
    const btRigidBody* body = BodyOf(mLink);
    // Velocity of the centre plus spin × arm: spinning at 2 rad/s about +y, a point 1 m along +x
    // moves at 2 m/s towards -z.
    if (!body) return mPendingVelocity + glm::cross(mPendingAngularVelocity, worldPoint - WorldCenterOfMass());
    return ToGlm(body->getVelocityInLocalPoint(ToBt(worldPoint) - body->getCenterOfMassPosition()));
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
    const btRigidBody* body = BodyOf(mLink);
    return body ? ToGlm(body->getCenterOfMassPosition()) : GetTransform().TransformPoint(centerOfMass);
}

float Rigidbody::Speed() const { return glm::length(Velocity()); }

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* body = BodyOf(mLink);
    if (!body) {
        // Only instant changes can be stored without a body: an impulse of 10 N·s on 2 kg adds 5
        // m/s. Force and Acceleration act over a step, so here they are dropped, as is an impulse
        // when mass is not positive.
        if (mode == ForceMode::VelocityChange) mPendingVelocity += force;
        else if (mode == ForceMode::Impulse && mass > 0.0f) mPendingVelocity += force / mass;
        return;
    }
    if (mLink.Record()->kinematic) return;
    body->activate(true);
    // Bullet holds the inverse mass. An inverse of 0.5 gives m = 2, so 3 m/s² becomes 6 N. An
    // immovable body has inverse 0, and m = 0 turns the two mass-independent modes into no push.
    float m = body->getInvMass() > 0.0f ? 1.0f / body->getInvMass() : 0.0f;
    switch (mode) {
    case ForceMode::Force: body->applyCentralForce(ToBt(force)); break;
    case ForceMode::Acceleration: body->applyCentralForce(ToBt(force * m)); break;
    case ForceMode::Impulse: body->applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: body->applyCentralImpulse(ToBt(force * m)); break;
    }
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    btRigidBody* body = BodyOf(mLink);
    // With no body the push counts as central and adds no spin; for a kinematic one AddForce
    // returns without effect.
    if (!body || mLink.Record()->kinematic) {
        AddForce(force, mode);
        return;
    }
    body->activate(true);
    // Bullet takes the point of application as an offset from the centre of mass, in world axes.
    btVector3 arm = ToBt(worldPoint) - body->getCenterOfMassPosition();
    float m = body->getInvMass() > 0.0f ? 1.0f / body->getInvMass() : 0.0f;
    switch (mode) {
    case ForceMode::Force: body->applyForce(ToBt(force), arm); break;
    case ForceMode::Acceleration: body->applyForce(ToBt(force * m), arm); break;
    case ForceMode::Impulse: body->applyImpulse(ToBt(force), arm); break;
    case ForceMode::VelocityChange: body->applyImpulse(ToBt(force * m), arm); break;
    }
}

void Rigidbody::AddRelativeForce(const glm::vec3& localForce, ForceMode mode) {
    AddForce(GetTransform().TransformDirection(localForce), mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* body = BodyOf(mLink);
    if (!body) {
        // An angular impulse would need the inertia, which is known only once a body exists, so
        // just the direct change of spin is stored.
        if (mode == ForceMode::VelocityChange) mPendingAngularVelocity += torque;
        return;
    }
    if (mLink.Record()->kinematic) return;
    body->activate(true);
    switch (mode) {
    case ForceMode::Force: body->applyTorque(ToBt(torque)); break;
    case ForceMode::Acceleration: body->applyTorque(ToBt(InertiaTimes(*body, torque))); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(ToBt(torque)); break;
    case ForceMode::VelocityChange: body->applyTorqueImpulse(ToBt(InertiaTimes(*body, torque))); break;
    }
}

void Rigidbody::MovePosition(const glm::vec3& position) { GetTransform().SetPosition(position); }

void Rigidbody::MoveRotation(const glm::quat& rotation) { GetTransform().SetRotation(rotation); }

bool Rigidbody::IsSleeping() const {
    const btRigidBody* body = BodyOf(mLink);
    // Without a body the answer is false, not asleep.
    return body && !body->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = BodyOf(mLink)) body->activate(true);
}

glm::vec3 Rigidbody::InterpolatedPosition() const {
    const BodyRecord* record = mLink.Record();
    // Until the record holds poses there is nothing to blend, so the Transform answers.
    if (!record || !record->posed) return GetTransform().Position();
    float alpha = mLink.World()->InterpolationAlpha();
    // An alpha of 0 gives the previous step's pose and 1 the current one: between x = 0 and x = 4,
    // 0.25 draws at x = 1.
    return glm::mix(record->previous.position, record->current.position, alpha);
}

glm::quat Rigidbody::InterpolatedRotation() const {
    const BodyRecord* record = mLink.Record();
    if (!record || !record->posed) return GetTransform().Rotation();
    float alpha = mLink.World()->InterpolationAlpha();
    return glm::slerp(record->previous.rotation, record->current.rotation, alpha);
}

} // namespace vornask
