#include "platform/physics/WheelSimulation.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Units.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RayCaster.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace vornask {
namespace {

using bullet::ToBt;
using bullet::ToGlm;

constexpr float kBumpStopFactor = 10.0f;  // bump stop stiffness / spring stiffness
constexpr float kMinSpinInertia = 0.05f;  // kg·m²
constexpr float kPreloadRamp = 0.02f;     // metres of compression over which the preload comes in
constexpr float kMinLoadGrip = 0.5f;      // load sensitivity never takes more grip than this share...
constexpr float kMaxLoadGrip = 1.3f;      // ...nor gives more than this

// Grip per newton of load, as a share of the grip at the tyre's nominal load.
float LoadGrip(const WheelCollider& w, float load) {
    if (w.nominalLoad <= 0.0f || w.loadSensitivity <= 0.0f) return 1.0f;
    return std::clamp(1.0f - w.loadSensitivity * (load / w.nominalLoad - 1.0f), kMinLoadGrip, kMaxLoadGrip);
}

Collider* ColliderOf(const btCollisionObject* object) {
    if (object->getUserIndex() == kEntryCollider) return static_cast<ColliderRecord*>(object->getUserPointer())->component;
    if (object->getUserIndex() == kEntryBody) {
        auto* body = static_cast<BodyRecord*>(object->getUserPointer());
        return body->children.empty() ? nullptr : body->children.front()->component;
    }
    return nullptr;
}

// The object frame of a body: its Transform pose, from the centre-of-mass frame Bullet keeps.
void ObjectFrame(const BodyRecord& body, glm::vec3& position, glm::quat& rotation) {
    const btTransform& t = body.body->getWorldTransform();
    rotation = ToGlm(t.getRotation());
    position = ToGlm(t.getOrigin()) - rotation * body.com;
}

float SpinInertia(const WheelCollider& w) {
    return std::max(0.5f * w.mass * w.radius * w.radius + w.drivetrainInertia, kMinSpinInertia);
}

// Advances the spin by one substep: drive and tyre torque implicitly (the tyre's grip
// against spin is stiff), then the resisting torques, which can stop but never reverse it.
float SpinSubstep(float omega, float driveTorque, float resistTorque, float tyreForce, float tyreStiffness,
                  float radius, float inertia, float h) {
    float effective = inertia + h * radius * tyreStiffness;
    omega += h * (driveTorque - tyreForce * radius) / effective;
    float stop = h * resistTorque / effective;
    return std::abs(omega) <= stop ? 0.0f : omega - std::copysign(stop, omega);
}

} // namespace

void WheelSimulation::Step(WheelRecord& record, btCollisionWorld& world, float step) {
    WheelCollider& w = *record.component;
    BodyRecord& bodyRecord = *record.body;
    btRigidBody& body = *bodyRecord.body;
    WheelCollider::State& state = w.mState;
    const float radius = std::max(w.radius, 0.01f);
    const float travel = std::max(w.suspensionDistance, 0.0f);
    const float inertia = SpinInertia(w);
    const float brake = std::max(w.brakeTorque, 0.0f);

    glm::vec3 origin;
    glm::quat rotation;
    ObjectFrame(bodyRecord, origin, rotation);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    const glm::vec3 mount = origin + rotation * record.mountInBody;

    // The ray runs from the top of the wheel at full compression to its bottom at full extension.
    const float rayLength = travel + 2.0f * radius;
    btVector3 from = ToBt(mount + up * radius), to = ToBt(mount - up * (travel + radius));
    // The nearest hit that is not the car itself nor a trigger.
    RayCaster::Hit ray;
    bool hitGround = RayCaster::Cast(world, from, to, [&body](const btCollisionObject& o) {
        return &o != &body && o.getUserIndex() != 0 && !(o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }, ray);
    float reach = hitGround ? ray.fraction * rayLength - 2.0f * radius : travel; // centre below mount
    float compression = travel - reach;

    if (!hitGround || compression <= 0.0f) {
        state.grounded = false;
        state.hadContact = false;
        state.compression = 0.0f;
        state.extension = travel;
        state.hit = WheelHit{};
        w.load = w.forwardSlip = w.sidewaysSlip = 0.0f;
        const float h = step / kSpinSubsteps;
        float resist = brake + w.wheelDampingRate * std::abs(state.angularVelocity);
        for (int i = 0; i < kSpinSubsteps; ++i)
            state.angularVelocity =
                SpinSubstep(state.angularVelocity, w.motorTorque, resist, 0.0f, 0.0f, radius, inertia, h);
        return;
    }

    const glm::vec3 point = ToGlm(from.lerp(to, ray.fraction));
    const glm::vec3 normal = glm::normalize(ToGlm(ray.normal));
    const btRigidBody* ground = btRigidBody::upcast(ray.object);
    const btVector3 comWorld = body.getCenterOfMassPosition();
    auto groundVelocity = [&](const glm::vec3& p) {
        return ground ? ToGlm(ground->getVelocityInLocalPoint(ToBt(p) - ground->getCenterOfMassPosition()))
                      : glm::vec3(0.0f);
    };

    // Suspension: spring on the compression, damper on its rate, bump stop past the travel.
    // The rate is how fast the mount closes on the ground, across the ground: a car
    // travelling fast with its body pitched does not squeeze its springs by travelling.
    const glm::vec3 mountVelocity = ToGlm(body.getVelocityInLocalPoint(ToBt(mount) - comWorld));
    float compressionRate =
        -glm::dot(mountVelocity - groundVelocity(point), normal) / std::max(glm::dot(up, normal), 0.2f);
    float spring = std::min(compression, travel) * w.suspensionSpring +
                   std::max(w.suspensionPreload, 0.0f) * std::min(compression / kPreloadRamp, 1.0f);
    float bump = std::max(compression - travel, 0.0f) * w.suspensionSpring * kBumpStopFactor;
    float load = std::max(spring + bump + compressionRate * w.suspensionDamper, 0.0f);

    // Tyre frame on the ground plane.
    glm::vec3 heading = glm::angleAxis(glm::radians(w.steerAngle), up) * (rotation * glm::vec3(0, 0, 1));
    glm::vec3 forward = heading - normal * glm::dot(heading, normal);
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : rotation * glm::vec3(0, 0, 1);
    glm::vec3 sideways = glm::normalize(glm::cross(normal, forward));

    glm::vec3 slipVelocity = ToGlm(body.getVelocityInLocalPoint(ToBt(point) - comWorld)) - groundVelocity(point);
    float vx = glm::dot(slipVelocity, forward), vy = glm::dot(slipVelocity, sideways);
    float floor = std::max(std::abs(vx), WheelFrictionCurve::kSlipSpeedFloor);
    float sideSlip = vy / floor;

    // Spin in substeps against the chassis' slip velocity; the tyre force is their mean.
    const float h = step / kSpinSubsteps;
    glm::vec2 force(0.0f);
    float forwardSlip = 0.0f;
    const float gripLoad = load * LoadGrip(w, load); // N: the load as the tyre's grip feels it
    for (int i = 0; i < kSpinSubsteps; ++i) {
        forwardSlip = (state.angularVelocity * radius - vx) / floor;
        glm::vec2 f = CombinedTyreForce(w.forwardFriction, w.sidewaysFriction, forwardSlip, sideSlip, gripLoad, w.driveSlipWeight);
        float stiffness = gripLoad * std::max(w.forwardFriction.Slope(forwardSlip), 0.0f) * radius / floor;
        float resist = brake + w.rollingResistance * load * radius + w.wheelDampingRate * std::abs(state.angularVelocity);
        state.angularVelocity =
            SpinSubstep(state.angularVelocity, w.motorTorque, resist, f.x, stiffness, radius, inertia, h);
        force += f / static_cast<float>(kSpinSubsteps);
    }

    glm::vec3 tyreForce = forward * force.x + sideways * force.y;
    glm::vec3 tyrePoint = point + normal * w.forceAppPointDistance;
    if (bodyRecord.kinematic) {
        load = 0.0f, force = glm::vec2(0.0f);
    } else {
        body.applyForce(ToBt(normal * load), ToBt(point) - comWorld);
        body.applyForce(ToBt(tyreForce), ToBt(tyrePoint) - comWorld);
        if (ground && !ground->isStaticOrKinematicObject()) {
            auto* other = const_cast<btRigidBody*>(ground);
            other->activate();
            other->applyForce(ToBt(-(normal * load + tyreForce)), ToBt(point) - other->getCenterOfMassPosition());
        }
    }

    state.grounded = true;
    state.hadContact = true;
    state.compression = compression;
    state.extension = std::clamp(reach, 0.0f, travel);
    state.hit = WheelHit{point, normal, forward, sideways, load, forwardSlip, sideSlip, force.x, force.y,
                         ColliderOf(ray.object)};
    w.load = load;
    w.forwardSlip = forwardSlip;
    w.sidewaysSlip = sideSlip;
}

void WheelSimulation::Pose(WheelRecord& record, float step) {
    WheelCollider& w = *record.component;
    WheelCollider::State& state = w.mState;
    glm::vec3 origin;
    glm::quat rotation;
    ObjectFrame(*record.body, origin, rotation);
    state.spinAngle = std::fmod(state.spinAngle + state.angularVelocity * step, units::kTwoPi);
    state.position = origin + rotation * (record.mountInBody - glm::vec3(0.0f, state.extension, 0.0f));
    state.rotation = rotation * glm::angleAxis(glm::radians(w.steerAngle), glm::vec3(0, 1, 0)) *
                     glm::angleAxis(state.spinAngle, glm::vec3(1, 0, 0));
    w.mPosed = true;
}

} // namespace vornask
