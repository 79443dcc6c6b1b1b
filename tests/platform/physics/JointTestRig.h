#pragma once
// Helpers for the joint tests: rods hanging from a kinematic pivot, a component that
// pushes a body every fixed step, and angles read back from the objects' rotations
// (independently of how the joints measure them).
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/physics/PhysicsTestScene.h"
#include "platform/physics/Joint.h"

namespace vornask::test {

// Applies `torque` (N·m, world) to the body on its object at every fixed step.
class Twister : public Component {
    VORNASK_COMPONENT(Twister)
public:
    glm::vec3 torque{0.0f};
    void FixedUpdate() override {
        if (auto* body = GetComponent<Rigidbody>()) body->AddTorque(torque);
    }
};

// Applies `force` (N, world) to the body on its object at every fixed step.
class Pusher : public Component {
    VORNASK_COMPONENT(Pusher)
public:
    glm::vec3 force{0.0f};
    void FixedUpdate() override {
        if (auto* body = GetComponent<Rigidbody>()) body->AddForce(force);
    }
};

// A rod of `length` metres reaching from `anchor` along the unit `direction`: a box whose
// object sits at its middle.
inline Rigidbody& Rod(PhysicsScene& s, const std::string& name, glm::vec3 anchor, glm::vec3 direction,
                      float length = 1.0f, float mass = 1.0f, glm::vec3 thickness = glm::vec3(0.1f, 0.1f, 0.1f)) {
    GameObject& rod = s.engine.CreateObject(name);
    rod.GetTransform().SetPosition(anchor + direction * (length * 0.5f));
    // The rod's local +X runs along its length.
    glm::quat turn = glm::rotation(glm::vec3(1, 0, 0), direction);
    rod.GetTransform().SetRotation(turn);
    rod.AddComponent<BoxCollider>(glm::vec3(length, thickness.y, thickness.z));
    Rigidbody& body = rod.AddComponent<Rigidbody>();
    body.mass = mass;
    return body;
}

// A small kinematic body at `position` that joints hang from.
inline Rigidbody& Pivot(PhysicsScene& s, glm::vec3 position) {
    GameObject& pivot = s.engine.CreateObject("Pivot");
    pivot.GetTransform().SetPosition(position);
    pivot.AddComponent<BoxCollider>(glm::vec3(0.1f));
    Rigidbody& body = pivot.AddComponent<Rigidbody>();
    body.isKinematic = true;
    return body;
}

// Adds a joint of type J to `rod` at its near end (local -X half a length), connected to `to`.
template <class J> J& JointAtNearEnd(Rigidbody& rod, Rigidbody& to, float length = 1.0f) {
    J& joint = rod.GetGameObject().AddComponent<J>();
    joint.connectedBody = &to;
    joint.anchor = glm::vec3(-0.5f * length, 0.0f, 0.0f);
    return joint;
}

// The rotation of `child` relative to `parent`, taken from their Transforms.
inline glm::quat Relative(const GameObject& child, const GameObject& parent) {
    return glm::inverse(parent.GetTransform().Rotation()) * child.GetTransform().Rotation();
}

// The child's turn since the rest relative rotation, in the child's own frame.
inline glm::quat TurnSince(const glm::quat& restRelative, const GameObject& child, const GameObject& parent) {
    return glm::inverse(restRelative) * Relative(child, parent);
}

// Degrees of the turn's twist about the unit `axis` (swing-twist split), in (-180, 180].
inline float TwistDegrees(const glm::quat& turn, const glm::vec3& axis) {
    float along = glm::dot(glm::vec3(turn.x, turn.y, turn.z), axis);
    float angle = 2.0f * std::atan2(along, turn.w);
    if (angle > glm::pi<float>()) angle -= 2.0f * glm::pi<float>();
    if (angle <= -glm::pi<float>()) angle += 2.0f * glm::pi<float>();
    return glm::degrees(angle);
}

// Degrees the unit `axis` is tilted by the turn.
inline float TiltDegrees(const glm::quat& turn, const glm::vec3& axis) {
    return glm::degrees(std::acos(std::clamp(glm::dot(turn * axis, axis), -1.0f, 1.0f)));
}

// Metres between where a joint's anchor is on its own body and where it is on the connected
// body, the latter carried from the rest placement.
inline float AnchorGap(const Joint& joint, const glm::vec3& anchorInConnected) {
    glm::vec3 own = joint.GetTransform().TransformPoint(joint.anchor);
    glm::vec3 other = joint.connectedBody->GetTransform().TransformPoint(anchorInConnected);
    return glm::length(own - other);
}

// Where the joint's anchor sits in the connected body's frame now (call at the rest pose).
inline glm::vec3 AnchorInConnected(const Joint& joint) {
    return joint.connectedBody->GetTransform().InverseTransformPoint(joint.GetTransform().TransformPoint(joint.anchor));
}

} // namespace vornask::test
