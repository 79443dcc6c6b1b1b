#pragma once
// Rigidbody: puts its object under physics. The colliders on the object and on its
// descendants (down to the next Rigidbody) form its shape; wheel colliders below it push
// it. Settings are plain fields that the world applies at the next fixed step; the
// motion state (velocities) lives in the world and is read and written through methods.
// After each fixed step the body's pose is written into the object's Transform; the pose
// interpolated between the last two steps is kept for drawing.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsLink.h"

namespace vornask {

struct BodyRecord;

enum class ForceMode {
    Force,          // N, spread over the next fixed step
    Acceleration,   // m/s², over the next fixed step, whatever the mass
    Impulse,        // N·s, at once
    VelocityChange, // m/s, at once, whatever the mass
};

class Rigidbody : public Component {
    VORNASK_COMPONENT(Rigidbody, mass, drag, angularDrag, useGravity, isKinematic, centerOfMass, inertiaScale,
                      freezeRotationX, freezeRotationY, freezeRotationZ)
public:
    float mass = 1.0f;          // kg
    float drag = 0.0f;          // 1/s, linear damping
    float angularDrag = 0.05f;  // 1/s, angular damping
    bool useGravity = true;
    bool isKinematic = false;   // moved by its Transform, pushes others, is not pushed
    glm::vec3 centerOfMass{0.0f}; // metres, in the object's local frame; may change every frame
    glm::vec3 inertiaScale{1.0f}; // scales, about the local axes, the inertia of the colliders' bounding box
    bool freezeRotationX = false; // world axes the body does not turn about
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;
    ~Rigidbody() override;

    void OnEnable() override;
    void OnDisable() override;

    // Motion state. Before the body is in a world these read and store pending values.
    glm::vec3 Velocity() const;                         // m/s, world, of the centre of mass
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;                  // rad/s, world
    void SetAngularVelocity(const glm::vec3& angularVelocity);
    glm::vec3 PointVelocity(const glm::vec3& worldPoint) const; // m/s
    glm::vec3 WorldCenterOfMass() const;                // metres
    float Speed() const;                                // m/s

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
    // N·m in world axes (Force); rad/s² (Acceleration), N·m·s (Impulse), rad/s (VelocityChange).
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // Moves a kinematic body at the next step (the same as setting its Transform).
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    bool IsSleeping() const;
    void WakeUp();

    // The pose drawn this frame: between the last two fixed steps.
    glm::vec3 InterpolatedPosition() const;
    glm::quat InterpolatedRotation() const;

    bool InWorld() const { return mLink.Linked(); }

private:
    friend class PhysicsWorld;
    PhysicsLink<BodyRecord> mLink;
    glm::vec3 mPendingVelocity{0.0f};
    glm::vec3 mPendingAngularVelocity{0.0f};
};

} // namespace vornask
