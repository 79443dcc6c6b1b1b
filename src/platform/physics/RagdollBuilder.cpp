// The ragdoll on the bones: checking them, reading where they are, and adding the
// colliders, bodies and joints the layout plans.
#include "platform/physics/RagdollBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RagdollLayout.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace vornask {
namespace {

using Shape = RagdollLayout::Shape;

const float kAligned = std::cos(glm::radians(2.0f)); // a bone axis this close to a part's axis carries it

// The walk starts at the object itself, so the root also counts as below itself. It ends with
// false once the top of the hierarchy is passed without meeting the root.
bool IsBelow(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (o == &root) return true;
    return false;
}

// Why the bones cannot carry a ragdoll, or "".
std::string CheckBones(const GameObject& root, const RagdollBones& bones) {
    auto parts = bones.Parts();
    const GameObject* ends[] = {bones.leftHand, bones.rightHand, bones.leftFoot, bones.rightFoot};
    // The first fault found is the one reported. The null test has to come first, since the tests
    // after it read the bone.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const char* name = RagdollPartName(static_cast<RagdollPart>(i));
        const GameObject* bone = parts[i];
        if (!bone) return std::string("the ") + name + " bone is missing";
        if (!IsBelow(*bone, root)) return "'" + bone->Name() + "' (the " + name + " bone) is not below the root";
        // Comparing with earlier parts alone covers each pair once and lets the message name the
        // earlier part first. With null refused above, two missing bones cannot be taken for a
        // duplicate.
        for (std::size_t j = 0; j < i; ++j)
            if (parts[j] == bone)
                return "'" + bone->Name() + "' is given as both the " + RagdollPartName(static_cast<RagdollPart>(j)) +
                       " and the " + name + " bone";
        if (bone->GetComponent<Rigidbody>()) return "'" + bone->Name() + "' (the " + name + " bone) already has a Rigidbody";
        if (bone->GetComponent<Joint>()) return "'" + bone->Name() + "' (the " + name + " bone) already has a joint";
    }
    // Hands and feet may be null, and they may repeat or carry components, because nothing but
    // their positions is read and nothing is added to them.
    for (const GameObject* end : ends)
        if (end && !IsBelow(*end, root)) return "'" + end->Name() + "' (a hand or foot) is not below the root";
    return "";
}

// Needs bones that CheckBones has passed: the part pointers are used here without a null test.
// Positions and directions are taken in world space, the space the layout is planned in.
RagdollLayout::Points ReadPoints(const GameObject& root, const RagdollBones& bones) {
    RagdollLayout::Points points;
    auto parts = bones.Parts();
    for (std::size_t i = 0; i < parts.size(); ++i) points.origins[i] = parts[i]->GetTransform().Position();
    const GameObject* ends[] = {bones.leftHand, bones.rightHand, bones.leftFoot, bones.rightFoot};
    // The order left hand, right hand, left foot, right foot is a contract with Plan, which looks
    // the ends up by the indices 0 to 3. A missing end is marked in hasEnd, so its point is not
    // read.
    for (std::size_t i = 0; i < 4; ++i) {
        points.hasEnd[i] = ends[i] != nullptr;
        if (ends[i]) points.ends[i] = ends[i]->GetTransform().Position();
    }
    const Transform& t = root.GetTransform();
    points.right = t.Right();
    points.up = t.Up();
    points.forward = t.Forward();
    return points;
}

// The bone axis (0, 1, 2) that carries the unit direction `local`, or -1.
int CarryingAxis(const glm::vec3& local) {
    // A unit vector cannot have two components this close to 1, so the first match is the sole
    // one. The sign is dropped because a box or capsule is the same either way round along its
    // axis.
    for (int k = 0; k < 3; ++k)
        if (std::abs(local[k]) >= kAligned) return k;
    return -1;
}

// The object that carries a part's collider: the bone when its axes line up with the
// part's, else a child turned to the part. `axes` says which bone axis each part axis runs along.
GameObject& ShapeHolder(GameObject& bone, const RagdollLayout::Part& part, glm::ivec3& axes) {
    // The columns of this matrix are the part's x, y and z axes as seen from the bone.
    glm::mat3 inBone = glm::mat3_cast(glm::inverse(bone.GetTransform().Rotation()) * part.rotation);
    axes = {CarryingAxis(inBone[0]), CarryingAxis(inBone[1]), CarryingAxis(inBone[2])};
    // A sphere fits in any orientation, and a capsule needs just its long axis, y, on a bone axis.
    // A box needs all three on different bone axes: turned a quarter about z it gives axes {1, 0,
    // 2} and still fits.
    bool fits = part.shape == Shape::Sphere ||
                (part.shape == Shape::Capsule && axes.y >= 0) ||
                (axes.x >= 0 && axes.y >= 0 && axes.z >= 0 && axes.x != axes.y && axes.y != axes.z && axes.x != axes.z);
    if (fits) return bone;
    GameObject& holder = bone.CreateChild(bone.Name() + " Collider");
    // The child takes the part's world pose, so its own axes are the part's and the mapping
    // becomes the identity.
    holder.GetTransform().SetPosition(part.center);
    holder.GetTransform().SetRotation(part.rotation);
    axes = {0, 1, 2};
    return holder;
}

// The layout's sizes are world lengths, while the collider's are given in its holder's space, so
// each is divided by the holder's scale.
void AddShape(GameObject& bone, const RagdollLayout::Part& part) {
    glm::ivec3 axes;
    GameObject& holder = ShapeHolder(bone, part, axes);
    const Transform& t = holder.GetTransform();
    // Taking the absolute value keeps sizes positive under a mirrored scale, and the floor keeps
    // the divisions below away from zero.
    glm::vec3 scale = glm::max(glm::abs(t.LossyScale()), glm::vec3(1e-6f));
    glm::vec3 center = t.InverseTransformPoint(part.center);
    switch (part.shape) {
    case Shape::Box: {
        glm::vec3 size;
        // Each part size goes to the bone axis that carries it. With axes {1, 0, 2}, scale 2 and
        // part size (0.4, 0.2, 0.3), the collider's size is (0.1, 0.2, 0.15).
        for (int i = 0; i < 3; ++i) size[axes[i]] = part.size[i] / scale[axes[i]];
        holder.AddComponent<BoxCollider>(size, center);
        break;
    }
    case Shape::Sphere: {
        // A sphere has one radius for three scales; dividing by the largest keeps it from
        // exceeding the planned radius along any axis.
        auto& sphere = holder.AddComponent<SphereCollider>(part.size.x / std::max({scale.x, scale.y, scale.z}));
        sphere.center = center;
        break;
    }
    case Shape::Capsule: {
        int k = axes.y;
        // The two axes across the capsule follow k cyclically: for k = 1 they are 2 and 0. The
        // radius goes by the larger of their scales and the height by the scale along k.
        float across = std::max(scale[(k + 1) % 3], scale[(k + 2) % 3]);
        auto& capsule = holder.AddComponent<CapsuleCollider>(part.size.x / across, part.size.y / scale[k],
                                                             static_cast<CapsuleAxis>(k));
        capsule.center = center;
        break;
    }
    }
}

glm::vec3 LocalDirection(const GameObject& bone, const glm::vec3& world) {
    return glm::normalize(bone.GetTransform().InverseTransformDirection(world));
}

// The joint sits on the lower part's bone and points at the body of the part above it. Its axes
// are stored in the bone's space, even when the collider is on a turned child.
Joint& AddJoint(GameObject& bone, const RagdollLayout::Part& part, Rigidbody& connected) {
    Joint* joint = nullptr;
    if (part.joint == JointKind::Hinge) {
        auto& hinge = bone.AddComponent<HingeJoint>();
        // A hinge takes two of the four limits; z and w are for the character joint's swings.
        hinge.minAngle = part.limits.x;
        hinge.maxAngle = part.limits.y;
        joint = &hinge;
    } else {
        auto& character = bone.AddComponent<CharacterJoint>();
        character.swingAxis = LocalDirection(bone, part.swingAxis);
        character.lowTwistLimit = part.limits.x;
        character.highTwistLimit = part.limits.y;
        character.swing1Limit = part.limits.z;
        character.swing2Limit = part.limits.w;
        joint = &character;
    }
    joint->connectedBody = &connected;
    joint->anchor = glm::vec3(0.0f); // each part turns about its bone's origin
    joint->axis = LocalDirection(bone, part.axis);
    return *joint;
}

} // namespace

Ragdoll RagdollBuilder::Build(GameObject& root, const RagdollBones& bones, const RagdollSettings& settings) {
    Ragdoll ragdoll;
    ragdoll.error = CheckBones(root, bones);
    RagdollLayout layout;
    // ReadPoints may run only after CheckBones has passed. Plan's result can be ignored because a
    // failure also fills the error, which is tested next. Up to that test nothing has been added
    // to the bones.
    if (ragdoll.error.empty()) RagdollLayout::Plan(ReadPoints(root, bones), settings, layout, ragdoll.error);
    if (!ragdoll.error.empty()) {
        Log::Error("Ragdoll on '", root.Name(), "' not built: ", ragdoll.error);
        return ragdoll;
    }
    // Overlaps do not stop the build; the ragdoll is made with them.
    for (const std::string& pair : layout.overlaps)
        Log::Warning("Ragdoll on '", root.Name(), "': the ", pair, " begin inside one another");

    auto parts = bones.Parts();
    // Bodies are pushed in part order, so bodies[i] belongs to part i. The joint loop relies on
    // this when it looks up a parent.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const RagdollLayout::Part& part = layout.parts[i];
        AddShape(*parts[i], part);
        Rigidbody& body = parts[i]->AddComponent<Rigidbody>();
        body.mass = part.mass;
        body.drag = settings.drag;
        body.angularDrag = settings.angularDrag;
        body.isKinematic = settings.kinematic;
        // The part's weight sits in its middle, not at the joint the bone's origin marks.
        const Transform& t = parts[i]->GetTransform();
        // Only the rotation is undone, not the scale, so the offset stays in world lengths: a part
        // whose middle is 0.15 m from its bone gets 0.15 even on a bone scaled by 2.
        body.centerOfMass = glm::inverse(t.Rotation()) * (part.center - t.Position());
        ragdoll.bodies.push_back(&body);
    }
    // Joints get a loop of their own so that the bodies they connect to already exist. It starts
    // at 1 because the pelvis is the top part, which makes joints[i - 1] the joint of part i.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const RagdollLayout::Part& part = layout.parts[i];
        ragdoll.joints.push_back(&AddJoint(*parts[i], part, *ragdoll.bodies[static_cast<std::size_t>(part.parent)]));
    }
    return ragdoll;
}

// This goes by the hierarchy, not by a Ragdoll's list, so bodies below the root that Build did not
// add are switched too.
void RagdollBuilder::SetKinematic(GameObject& root, bool kinematic) {
    for (Rigidbody* body : root.GetComponentsInChildren<Rigidbody>(true)) body->isKinematic = kinematic;
}

} // namespace vornask
