#pragma once
// A bone hierarchy for the ragdoll tests: a person 1.75 m tall standing with the feet at
// the root's origin, facing the root's +Z, arms hanging; each bone under the one above,
// hands and feet marking the ends of the lower limbs.
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Engine.h"
#include "platform/physics/RagdollBones.h"

namespace vornask::test {

struct Humanoid {
    GameObject* root = nullptr;
    RagdollBones bones;
};

inline GameObject& Bone(GameObject& parent, const std::string& name, glm::vec3 inRoot, const GameObject& root) {
    GameObject& bone = parent.CreateChild(name);
    bone.GetTransform().SetPosition(root.GetTransform().TransformPoint(inRoot));
    return bone;
}

// `root` receives the bones (a fresh scene object or template when null).
inline Humanoid MakeHumanoid(Engine& engine, GameObject* root = nullptr, const std::string& name = "Person") {
    Humanoid h;
    h.root = root ? root : &engine.CreateObject(name);
    GameObject& r = *h.root;
    RagdollBones& b = h.bones;
    b.pelvis = &Bone(r, "Pelvis", {0, 1.0f, 0}, r);
    b.chest = &Bone(*b.pelvis, "Chest", {0, 1.2f, 0}, r);
    b.head = &Bone(*b.chest, "Head", {0, 1.5f, 0}, r);
    b.leftUpperArm = &Bone(*b.chest, "LeftUpperArm", {-0.19f, 1.45f, 0}, r);
    b.leftLowerArm = &Bone(*b.leftUpperArm, "LeftLowerArm", {-0.2f, 1.15f, 0}, r);
    b.leftHand = &Bone(*b.leftLowerArm, "LeftHand", {-0.2f, 0.85f, 0}, r);
    b.rightUpperArm = &Bone(*b.chest, "RightUpperArm", {0.19f, 1.45f, 0}, r);
    b.rightLowerArm = &Bone(*b.rightUpperArm, "RightLowerArm", {0.2f, 1.15f, 0}, r);
    b.rightHand = &Bone(*b.rightLowerArm, "RightHand", {0.2f, 0.85f, 0}, r);
    b.leftUpperLeg = &Bone(*b.pelvis, "LeftUpperLeg", {-0.1f, 0.95f, 0}, r);
    b.leftLowerLeg = &Bone(*b.leftUpperLeg, "LeftLowerLeg", {-0.1f, 0.52f, 0}, r);
    b.leftFoot = &Bone(*b.leftLowerLeg, "LeftFoot", {-0.1f, 0.05f, 0}, r);
    b.rightUpperLeg = &Bone(*b.pelvis, "RightUpperLeg", {0.1f, 0.95f, 0}, r);
    b.rightLowerLeg = &Bone(*b.rightUpperLeg, "RightLowerLeg", {0.1f, 0.52f, 0}, r);
    b.rightFoot = &Bone(*b.rightLowerLeg, "RightFoot", {0.1f, 0.05f, 0}, r);
    return h;
}

} // namespace vornask::test
