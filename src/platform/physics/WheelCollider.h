#pragma once
// WheelCollider: a wheel on a ray-cast suspension, pushing the Rigidbody above it.
//
// Geometry. The wheel's centre, fully compressed, is at the object's position plus
// `center` (the mount). The suspension extends down the body's up axis by up to
// `suspensionDistance`; each fixed step a ray from the mount finds the ground.
// Suspension. Force = preload + spring × compression + damper × compression speed, where
// the compression counts from full extension (the preload comes in over the first 2 cm, as
// the tyre squashes); past full compression a bump stop ten times stiffer takes over. The
// force acts along the ground normal at the wheel.
// Tyre. Forward and sideways slip (see WheelFrictionCurve) give grip from their curves;
// both are combined by a friction ellipse: the slips are measured against their curves'
// peaks, the combined slip sets how much of each curve's grip is used, and its direction
// shares it between driving and cornering (a driving wheelspin counted at
// `driveSlipWeight` there; 1 by default, the plain ellipse). Grip grows less than the load: with a
// `nominalLoad`, each newton above it grips `loadSensitivity` less than one at it (and
// each below, more), so moving load across an axle loses that axle grip. Forces act
// `forceAppPointDistance` above the contact point; the opposite force goes to a dynamic
// body under the wheel.
// Spin. Motor torque, brake torque (which can stop but never reverse the wheel), rolling
// resistance and the tyre's reaction turn the wheel, integrated in small implicit steps
// so a locked or spinning wheel stays stable at the 0.02 s fixed step.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsLink.h"
#include "platform/physics/WheelFrictionCurve.h"

namespace vornask {

struct WheelRecord;
class Collider;
class Rigidbody;

struct WheelHit {
    glm::vec3 point{0.0f};           // metres, world, the contact point
    glm::vec3 normal{0.0f};          // unit, world, the ground normal
    glm::vec3 forwardDir{0.0f};      // unit, world, the tyre's rolling direction on the ground
    glm::vec3 sidewaysDir{0.0f};     // unit, world, to the tyre's right on the ground
    float force = 0.0f;              // N, the suspension's push (the tyre's load)
    float forwardSlip = 0.0f;        // see WheelFrictionCurve
    float sidewaysSlip = 0.0f;
    float forwardForce = 0.0f;       // N, along forwardDir
    float sidewaysForce = 0.0f;      // N, along sidewaysDir
    Collider* collider = nullptr;    // what the wheel stands on
};

class WheelCollider : public Component {
    VORNASK_COMPONENT(WheelCollider, center, radius, mass, suspensionDistance, suspensionSpring, suspensionDamper,
                      suspensionPreload, nominalLoad, loadSensitivity, forwardFriction, sidewaysFriction, driveSlipWeight, motorTorque, brakeTorque, steerAngle, load, forwardSlip,
                      sidewaysSlip)
public:
    glm::vec3 center{0.0f};          // metres, local: the wheel centre at full compression
    float radius = 0.34f;            // metres
    float mass = 20.0f;              // kg (with the rim); sets the spin inertia 0.5·m·r²
    float suspensionDistance = 0.14f; // metres of travel
    float suspensionSpring = 38000.0f; // N/m
    float suspensionDamper = 3000.0f;  // N·s/m
    float suspensionPreload = 0.0f;    // N the spring pushes with at full extension
    float forceAppPointDistance = 0.0f; // metres above the contact point where tyre forces act
    float rollingResistance = 0.012f;  // rolling resistance coefficient (× load)
    float wheelDampingRate = 0.25f;    // N·m·s: spin damping
    float nominalLoad = 0.0f;          // N the tyre's grip is rated at; 0: grip in proportion to load
    float loadSensitivity = 0.0f;      // share of grip lost per share of load above nominalLoad
    WheelFrictionCurve forwardFriction = WheelFrictionCurve::Forward();
    WheelFrictionCurve sidewaysFriction = WheelFrictionCurve::Sideways();
    float driveSlipWeight = 1.0f;    // share of a driving wheelspin counted in the tyre force's direction (CombinedTyreForce)
    float motorTorque = 0.0f;        // N·m, positive drives forward
    float brakeTorque = 0.0f;        // N·m, at least 0
    float steerAngle = 0.0f;         // degrees about the body's up axis, positive turns right
    float drivetrainInertia = 0.0f;  // kg·m² the drivetrain adds to the wheel's spin inertia

    // The tyre after the last physics step (outputs; 0 while airborne).
    float load = 0.0f;               // N, the suspension's push
    float forwardSlip = 0.0f;        // see WheelFrictionCurve
    float sidewaysSlip = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    ~WheelCollider() override;

    // The wheel centre and orientation (steer, then spin about the axle) for its visual.
    void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;
    bool IsGrounded() const { return mState.grounded; }
    // False when airborne.
    bool GetGroundHit(WheelHit& hit) const;
    float AngularVelocity() const { return mState.angularVelocity; } // rad/s, positive rolls forward
    void SetAngularVelocity(float radiansPerSecond) { mState.angularVelocity = radiansPerSecond; }
    float Rpm() const;                                              // rev/min
    float Compression() const { return mState.compression; }         // metres from full extension
    // The wheel centre's distance below the mount, metres (0 = fully compressed).
    float Extension() const { return mState.extension; }
    float SpinAngle() const { return mState.spinAngle; }             // radians, wrapped
    Rigidbody* AttachedRigidbody() const;

    // Simulation state, advanced by the physics world.
    struct State {
        float angularVelocity = 0.0f; // rad/s
        float spinAngle = 0.0f;       // radians
        float compression = 0.0f;     // metres
        float extension = 0.0f;       // metres
        bool grounded = false;
        bool hadContact = false;      // the previous step was grounded (for the damper)
        WheelHit hit;
        glm::vec3 position{0.0f};     // world pose after the last step
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    const State& GetState() const { return mState; }

private:
    friend class PhysicsWorld;
    friend struct WheelSimulation;
    PhysicsLink<WheelRecord> mLink;
    State mState;
    bool mPosed = false; // GetWorldPose has a simulated pose
};

} // namespace vornask
