#include "content/people/PedestrianMotion.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "drive/RagdollSwitcher.h"
#include "platform/core/Engine.h"
#include "platform/core/Units.h"

namespace vornask {
namespace {

constexpr float kStrideShare = 0.82f; // a full stride (two steps) in heights

float Yaw(const glm::vec3& direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

// The signed turn in degrees from one heading to another, the short way.
float TurnBetween(float from, float to) { return std::remainder(to - from, 360.0f); }

} // namespace

bool PedestrianMotion::Strolls() const {
    const glm::vec3 d = strollTo - strollFrom;
    return glm::length(glm::vec2(d.x, d.z)) > 0.5f && !WasHit();
}

bool PedestrianMotion::WasHit() const {
    GameObject* owner = GetGameObject().Parent();
    RagdollSwitcher* pedestrian = owner ? owner->GetComponent<RagdollSwitcher>() : nullptr;
    return pedestrian && pedestrian->RagdollClone;
}

void PedestrianMotion::Update() {
    const float step = GetEngine().GetTime().DeltaTime();
    mClock += step;
    walking = false;
    if (Strolls()) Walk(step);
    if (walking) PoseWalk(mPhase);
    else PoseIdle(mClock + cycleOffset);
}

// Along the stroll: stand a while at each end, turn round on the spot, walk to the other end.
void PedestrianMotion::Walk(float step) {
    GameObject* owner = GetGameObject().Parent();
    if (!owner) return;
    Transform& body = owner->GetTransform();
    if (mPaused > 0.0f) {
        mPaused -= step;
        return;
    }
    const glm::vec3 target = mTowardEnd ? strollTo : strollFrom;
    glm::vec3 toward = target - body.Position();
    toward.y = 0.0f;
    const float left = glm::length(toward);
    if (left < 0.02f) {
        mTowardEnd = !mTowardEnd;
        mPaused = kPause;
        return;
    }
    const float heading = body.EulerAngles().y, wanted = Yaw(toward);
    const float turn = TurnBetween(heading, wanted);
    walking = true;
    mPhase = std::fmod(mPhase + units::kTwoPi * walkSpeed / (kStrideShare * height) * step, units::kTwoPi);
    if (std::abs(turn) > 5.0f) {
        // Turning round on the spot, stepping as it goes.
        const float by = std::copysign(std::min(std::abs(turn), kTurnRate * step), turn);
        body.SetRotation(glm::angleAxis(glm::radians(heading + by), glm::vec3(0, 1, 0)));
        return;
    }
    body.SetRotation(glm::angleAxis(glm::radians(wanted), glm::vec3(0, 1, 0)));
    body.SetPosition(body.Position() + toward * (std::min(left, walkSpeed * step) / left));
}

void PedestrianMotion::Turn(GameObject* bone, const glm::vec3& eulerDegrees) {
    if (bone) bone->GetTransform().SetLocalRotation(Transform::EulerToQuat(eulerDegrees));
}

void PedestrianMotion::PoseIdle(float time) {
    if (bones.size() < kBoneCount) return;
    auto b = [&](Bone bone) { return bones[bone].Get(); };
    const float breath = std::sin(units::kTwoPi * 0.22f * time), sway = std::sin(units::kTwoPi * 0.09f * time);
    const float look = std::sin(units::kTwoPi * 0.05f * time) + 0.4f * std::sin(units::kTwoPi * 0.13f * time);
    Turn(b(Pelvis), {0.0f, 0.0f, 1.5f * sway});
    Turn(b(Chest), {1.5f * breath, 0.0f, -1.5f * sway});
    Turn(b(Head), {2.0f * breath, 22.0f * look, 0.0f});
    Turn(b(UpperArmL), {3.0f * breath, 0.0f, -5.0f});
    Turn(b(UpperArmR), {3.0f * breath, 0.0f, 5.0f});
    Turn(b(LowerArmL), {-10.0f, 0.0f, 0.0f});
    Turn(b(LowerArmR), {-10.0f, 0.0f, 0.0f});
    Turn(b(UpperLegL), {0.0f, 0.0f, -1.5f * sway});
    Turn(b(UpperLegR), {0.0f, 0.0f, -1.5f * sway});
    Turn(b(LowerLegL), {2.0f, 0.0f, 0.0f});
    Turn(b(LowerLegR), {2.0f, 0.0f, 0.0f});
    if (GameObject* pelvis = b(Pelvis)) pelvis->GetTransform().SetLocalPosition({0.0f, 0.53f * height, 0.0f});
}

// One stride for phase 0..2π: the left leg swings forward through the first half.
// A leg swings forward with a negative turn about X; a knee or elbow bends with the
// lower part going back (knee, positive) or forward (elbow, negative).
void PedestrianMotion::PoseWalk(float phase) {
    if (bones.size() < kBoneCount) return;
    auto b = [&](Bone bone) { return bones[bone].Get(); };
    const float left = std::sin(phase), right = std::sin(phase + 0.5f * units::kTwoPi);
    auto knee = [](float swingPhase) { return 8.0f + 32.0f * std::max(0.0f, std::cos(swingPhase)); };
    Turn(b(UpperLegL), {-24.0f * left, 0.0f, 0.0f});
    Turn(b(UpperLegR), {-24.0f * right, 0.0f, 0.0f});
    Turn(b(LowerLegL), {knee(phase), 0.0f, 0.0f});
    Turn(b(LowerLegR), {knee(phase + 0.5f * units::kTwoPi), 0.0f, 0.0f});
    Turn(b(UpperArmL), {20.0f * left, 0.0f, -4.0f});
    Turn(b(UpperArmR), {20.0f * right, 0.0f, 4.0f});
    Turn(b(LowerArmL), {-14.0f - 12.0f * std::max(0.0f, -left), 0.0f, 0.0f});
    Turn(b(LowerArmR), {-14.0f - 12.0f * std::max(0.0f, -right), 0.0f, 0.0f});
    Turn(b(Pelvis), {0.0f, 5.0f * left, 0.0f});
    Turn(b(Chest), {3.0f, -8.0f * left, 0.0f});
    Turn(b(Head), {-2.0f, 4.0f * left, 0.0f});
    // Highest when the legs pass each other.
    if (GameObject* pelvis = b(Pelvis))
        pelvis->GetTransform().SetLocalPosition({0.0f, (0.53f - 0.012f * std::abs(left)) * height, 0.0f});
}

} // namespace vornask
