#include "platform/vehicle/VehicleAssists.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Units.h"

namespace vornask {
namespace {

constexpr float kSlideAngle = 8.0f;  // degrees: below this the car grips
constexpr float kSlideSpeed = 4.0f;  // m/s: below this nothing slides that matters
constexpr float kAskedSteer = 0.3f; // steering past this asks for the whole rotation
constexpr float kSpinGuardStiffness = 72.0f; // rad/s² per radian past the spin limit, at full strength

float Smoothstep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

float VehicleAssists::MaxSteerAngle(const VehicleTuning& tuning, float speedKmh) {
    float t = std::clamp(speedKmh / std::max(tuning.highSpeedSteerSpeed, 1.0f), 0.0f, 1.0f);
    return tuning.steerAngleLowSpeed + (tuning.steerAngleHighSpeed - tuning.steerAngleLowSpeed) * std::sqrt(t);
}

float VehicleAssists::SmoothSteer(const VehicleTuning& tuning, float current, float input, float step) {
    bool outward = std::abs(input) > std::abs(current) && input * current >= 0.0f;
    float rate = outward ? tuning.steerRate : tuning.steerReturnRate;
    float delta = std::clamp(input - current, -rate * step, rate * step);
    return current + delta;
}

bool VehicleAssists::Sliding(float slipAngle, float speed) {
    return std::abs(slipAngle) > kSlideAngle && speed > kSlideSpeed;
}

float VehicleAssists::SteerAngle(const VehicleTuning& tuning, const AssistStrengths& assist, float steer,
                                 float speedKmh, float slipAngle, float frontTravel, bool held) {
    const float range = MaxSteerAngle(tuning, speedKmh);
    // Sliding (forward): how much of the slide rules apply.
    float weight = Smoothstep(kSlideAngle * 0.5f, kSlideAngle * 2.0f, std::abs(slipAngle)) *
                   Smoothstep(kSlideSpeed * 0.5f, kSlideSpeed * 1.5f, speedKmh / units::kKmhPerMs);
    float side = slipAngle < 0.0f ? -1.0f : 1.0f;  // a slide to the left is a turn to the right
    float against = std::max(0.0f, steer * side);  // countering
    float into = std::max(0.0f, -steer * side);    // steering the way the car turns
    // Countering a slide, the lock opens up to the steering's own limit.
    float grip = steer * (against > 0.0f ? range + (tuning.steerLock - range) * weight : range);
    if (weight <= 0.0f || (assist.counterSteer <= 0.0f && assist.counterSteerMax <= 0.0f))
        return std::clamp(grip, -tuning.steerLock, tuning.steerLock);
    float travel = std::clamp(frontTravel, -tuning.steerLock, tuning.steerLock);
    float centred = held ? assist.counterSteer : std::max(assist.catchSteer, assist.counterSteer);
    float countered = std::max(assist.counterSteerMax, centred);
    float share = centred + (countered - centred) * against;
    float slide = travel * share - side * into * range;
    return std::clamp(grip + (slide - grip) * weight, -tuning.steerLock, tuning.steerLock);
}

DriftPhase VehicleAssists::NextPhase(const VehicleTuning& tuning, DriftPhase phase, float entryTime, float throttle,
                                     float handbrake, float slipAngle, float speed) {
    if (handbrake > 0.1f) return DriftPhase::Entry;
    const bool sliding = Sliding(slipAngle, speed);
    const bool powered = throttle > 0.3f;
    switch (phase) {
    case DriftPhase::Entry:
        if (sliding && powered && std::abs(slipAngle) > tuning.driftHoldAngle) return DriftPhase::Held;
        return entryTime > tuning.driftEntryWindow ? DriftPhase::Grip : DriftPhase::Entry;
    case DriftPhase::Held:
        return sliding && throttle >= 0.15f ? DriftPhase::Held : DriftPhase::Grip;
    case DriftPhase::Grip:
        // A slide big enough, on power, is a drift however it began.
        return sliding && powered && std::abs(slipAngle) > tuning.driftCatchAngle ? DriftPhase::Held : DriftPhase::Grip;
    }
    return phase;
}

float VehicleAssists::YawAssist(const VehicleTuning& tuning, const AssistStrengths& assist, DriftPhase phase,
                                float slipAngle, float slipRate, float speed, float steer) {
    if (speed <= kSlideSpeed) return 0.0f;
    // The slip angle falls as the car yaws right, so damping its rise turns the car right.
    float damping = 0.0f;
    if (phase == DriftPhase::Grip) damping = assist.gripDamping;
    else if (phase == DriftPhase::Held && Sliding(slipAngle, speed)) damping = assist.yawDamping;
    // Rotation the driver asks for (the car turning further the way it is steered, as it
    // does on a lift or a trail of brake) is left alone as far as the level says, while
    // the car still grips.
    const bool asked = phase == DriftPhase::Grip && steer * slipRate < 0.0f && std::abs(slipAngle) < tuning.driftCatchAngle;
    if (asked) damping *= 1.0f - assist.askedRotation * Smoothstep(0.0f, kAskedSteer, std::abs(steer));
    float accel = damping * slipRate * units::kRadiansPerDegree;
    float beyond = std::abs(slipAngle) - tuning.maxDriftAngle;
    if (beyond > 0.0f) accel += (slipAngle > 0.0f ? 1.0f : -1.0f) * beyond * units::kRadiansPerDegree * kSpinGuardStiffness * assist.spinGuard;
    float fade = Smoothstep(kSlideSpeed, kSlideSpeed * 2.0f, speed);
    return std::clamp(accel * fade, -tuning.maxYawAssist, tuning.maxYawAssist);
}

} // namespace vornask
