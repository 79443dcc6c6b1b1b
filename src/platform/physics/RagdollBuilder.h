#pragma once
// RagdollBuilder: turns a humanoid's bone objects into a ragdoll of 11 bodies (pelvis,
// chest, head, upper and lower arms and legs) held together by joints.
//
//     RagdollBones bones;
//     bones.pelvis = &pelvis; bones.chest = &chest; ...      // see RagdollBones.h
//     Ragdoll ragdoll = RagdollBuilder::Build(person, bones); // kinematic until switched
//     ...
//     RagdollBuilder::SetKinematic(person, false);            // it falls
//
// Build adds to each bone a Rigidbody, its centre of mass in the middle of its part, and
// a collider (boxes for the pelvis and chest, a sphere for the head, capsules for the
// limbs; on a child object "<bone> Collider" when the bone's own axes do not line up with
// the part), and to each bone but the pelvis a joint to the part above it: CharacterJoints
// at the waist, neck, shoulders and hips, HingeJoints at the elbows and knees. Sizes come
// from where the bones are (RagdollLayout.h says how); the root's axes say which way the
// person faces (+Z forward, +Y up, +X to the person's right). The bones' placement when
// the joints are first made in the world is their rest pose, so build on a standing or
// lying person, not a crumpled one; the joints' limits count from it.
//
// Bad input (a bone missing, outside the root, given twice or already carrying a body or
// a joint, a part of no length) adds nothing: the result carries the reason, and the log
// an error. Parts that begin inside one another although not jointed are logged as a
// warning.
//
// Two ways to use it. Kinematic (settings.kinematic, the default): the bodies follow the
// bones as the game animates them, pushing but not pushed, and SetKinematic(root, false)
// lets them fall, keeping the bones' last motion. Or built dynamic on an inactive object:
// the ragdoll falls the moment the object is activated. Either way Instantiate copies a
// ragdoll whole, joints pointing at the copy's bodies. Works on templates too.
// Mind that a kinematic body gives way to nothing: a car driving into a kinematic ragdoll
// stops as at a post. A person the car is to knock over keeps an inactive dynamic ragdoll
// (or is switched before the car reaches it, from a trigger around them).
// Bones are assumed to be scaled evenly (a uniformly scaled person is fine).
#include "platform/physics/Ragdoll.h"
#include "platform/physics/RagdollBones.h"
#include "platform/physics/RagdollSettings.h"

namespace vornask {

class GameObject;

class RagdollBuilder {
public:
    static Ragdoll Build(GameObject& root, const RagdollBones& bones, const RagdollSettings& settings = {});

    // Every Rigidbody at and below `root` (inactive objects too) made kinematic or dynamic.
    static void SetKinematic(GameObject& root, bool kinematic);
};

} // namespace vornask
