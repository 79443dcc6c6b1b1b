#pragma once
// RagdollBones: the bone objects a humanoid ragdoll is built on (RagdollBuilder).
//
// Each bone's origin is its joint with the part above it: the chest's at the waist, the
// head's at the neck, an upper arm's at the shoulder, a lower arm's at the elbow, an upper
// leg's at the hip and a lower leg's at the knee. A part reaches from its origin to the
// next part's origin (the chest up to the neck, an upper arm down to the elbow); the
// optional hand and foot objects mark where the lower limbs end (the hands' and the soles'
// far ends, say), and without one a lower limb is as long as its upper limb and goes on
// in its direction. "Left" and "right" are the person's own: the root's -X and +X.
// The bones may form any hierarchy under the ragdoll's root (usually each part under the
// one above it); they only have to be distinct objects below the root.
#include <array>
#include <cstddef>

namespace vornask {

class GameObject;

enum class RagdollPart {
    Pelvis,
    Chest,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    RightUpperArm,
    RightLowerArm,
    LeftUpperLeg,
    LeftLowerLeg,
    RightUpperLeg,
    RightLowerLeg,
};
constexpr std::size_t kRagdollPartCount = 11;

struct RagdollBones {
    GameObject* pelvis = nullptr;
    GameObject* chest = nullptr;
    GameObject* head = nullptr;
    GameObject* leftUpperArm = nullptr;
    GameObject* leftLowerArm = nullptr;
    GameObject* rightUpperArm = nullptr;
    GameObject* rightLowerArm = nullptr;
    GameObject* leftUpperLeg = nullptr;
    GameObject* leftLowerLeg = nullptr;
    GameObject* rightUpperLeg = nullptr;
    GameObject* rightLowerLeg = nullptr;
    // Optional ends of the lower limbs.
    GameObject* leftHand = nullptr;
    GameObject* rightHand = nullptr;
    GameObject* leftFoot = nullptr;
    GameObject* rightFoot = nullptr;

    // The bones in RagdollPart order.
    std::array<GameObject*, kRagdollPartCount> Parts() const {
        return {pelvis,       chest,        head,         leftUpperArm,  leftLowerArm, rightUpperArm,
                rightLowerArm, leftUpperLeg, leftLowerLeg, rightUpperLeg, rightLowerLeg};
    }
};

// "pelvis", "left lower arm", ...: for messages.
inline const char* RagdollPartName(RagdollPart part) {
    static constexpr const char* kNames[kRagdollPartCount] = {
        "pelvis",         "chest",          "head",           "left upper arm", "left lower arm", "right upper arm",
        "right lower arm", "left upper leg", "left lower leg", "right upper leg", "right lower leg"};
    return kNames[static_cast<std::size_t>(part)];
}

} // namespace vornask
