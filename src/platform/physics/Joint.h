#pragma once
// Joint: holds the Rigidbody on this object to `connectedBody`. The common part of
// HingeJoint and CharacterJoint; those add the limits.
//
// Contract
// - Bodies. The joint acts between the Rigidbody on its own object (required) and
//   `connectedBody` (required, another body). Without either it does nothing and says so
//   once in the log.
// - In the world. The world makes the joint at the fixed step after the joint is enabled
//   and active and both bodies are in the world, and takes it out before either body
//   leaves (disabled, deactivated, destroyed, its scene unloaded); it comes back when both
//   are in again. While both bodies are kinematic the joint has nothing to do and waits;
//   switching either body to dynamic (isKinematic false) brings it into action at the next
//   fixed step, so a ragdoll can stay kinematic until it is hit.
// - Frames. `anchor` and the axes are in this object's local frame (the anchor scales
//   with the object). The joint's rest pose is the placement of the two bodies when the
//   joint is first made: the connected body's side of the anchor is taken from that
//   moment, and every angle is measured from it. The rest pose is kept while the joint
//   stays enabled, across kinematic switches and a body leaving and coming back; it is
//   taken again when the joint is enabled anew, when `connectedBody` becomes another body,
//   or when `anchor` or an axis changes.
// - Angles. Positive angles turn this object's body relative to the connected body by
//   the right-hand rule about the axis (in coordinates: the same sense as glm::angleAxis).
// - Collisions. The two connected bodies do not collide with each other unless
//   `enableCollision` is set; other bodies always collide with them.
// - Settings may change at any time; the world applies them at the next fixed step.
// - Copies. Instantiate copies joints with their objects; a `connectedBody` inside the
//   copied hierarchy points at the copy's body, so a copied ragdoll is a working ragdoll.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsLink.h"
#include "platform/physics/Rigidbody.h"

namespace vornask {

struct JointRecord;

enum class JointKind { Hinge, Character };

class Joint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f};        // metres, this object's local frame
    glm::vec3 axis{1.0f, 0.0f, 0.0f}; // this object's local frame; any length but zero
    bool enableCollision = false;  // let the two connected bodies collide with each other

    ~Joint() override;

    void OnEnable() override;
    void OnDisable() override;

    virtual JointKind Kind() const = 0;

    // True while the joint holds its bodies in the world (both bodies in the world and
    // at least one of them dynamic), as of the last fixed step.
    bool IsActing() const;

protected:
    Joint() = default;
    Joint(const Joint&) = default;

private:
    friend class JointSet;
    friend class PhysicsWorld;
    PhysicsLink<JointRecord> mLink;
};

} // namespace vornask
