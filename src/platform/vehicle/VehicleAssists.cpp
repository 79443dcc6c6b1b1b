#include "platform/vehicle/VehicleAssists.h"

#include <algorithm>
#include <cmath>

namespace vornask {
namespace {

constexpr float kSlideAngle = 8.0f;  // degrees: below this the car grips
constexpr float kSlideSpeed = 4.0f;  // m/s: below this nothing slides that matters
constexpr float kDegToRad = 0.017453293f;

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

float VehicleAssists::SteerAngle(const VehicleTuning& tuning, float steer, float speedKmh, float slipAngle,
                                 float frontTravel) {
    const float range = MaxSteerAngle(tuning, speedKmh);
    float grip = steer * range;
    // Sliding (forward): steer around the front wheels' direction of travel.
    float weight = Smoothstep(kSlideAngle * 0.5f, kSlideAngle * 2.0f, std::abs(slipAngle)) *
                   Smoothstep(kSlideSpeed * 0.5f, kSlideSpeed * 1.5f, speedKmh / 3.6f);
    if (weight <= 0.0f) return std::clamp(grip, -tuning.steerLock, tuning.steerLock);
    float side = slipAngle < 0.0f ? -1.0f : 1.0f;  // a slide to the left is a turn to the right
    float against = std::max(0.0f, steer * side);  // countering
    float into = std::max(0.0f, -steer * side);    // steering the way the car turns
    float travel = std::clamp(frontTravel, -tuning.steerLock, tuning.steerLock);
    float assist = tuning.counterSteerAssist;
    float slide = travel * (assist + (tuning.counterSteerMax - assist) * against) - side * into * range;
    return std::clamp(grip + (slide - grip) * weight, -tuning.steerLock, tuning.steerLock);
}

float VehicleAssists::DriftTarget(const VehicleTuning& tuning, float steer, float throttle, float slipAngle) {
    // A slide to the left of the heading (negative angle) is a turn to the right.
    float side = slipAngle < 0.0f ? -1.0f : 1.0f;
    float into = std::max(0.0f, -steer * side);  // steering the way the car turns
    float against = std::max(0.0f, steer * side); // countering
    float target = tuning.driftAngleTarget + tuning.driftAngleRange * (into - 0.5f * against);
    float power = Smoothstep(0.15f, 0.3f, throttle); // off throttle the slide is let go
    return side * target * power;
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

float VehicleAssists::YawAssist(const VehicleTuning& tuning, DriftPhase phase, float steer, float throttle,
                                float slipAngle, float slipRate, float speed) {
    const bool held = phase == DriftPhase::Held;
    // In grip the car is kept straight from the first degrees of slide; a drift acts past the slide angle.
    if (tuning.yawAssist <= 0.0f || speed <= kSlideSpeed || (held && !Sliding(slipAngle, speed))) return 0.0f;
    if (phase == DriftPhase::Entry && std::abs(slipAngle) < tuning.maxDriftAngle) return 0.0f;
    const float w = tuning.yawAssistFrequency * (held ? 1.0f : tuning.stabilityAssist);
    float target = held ? DriftTarget(tuning, steer, throttle, slipAngle) : 0.0f;
    float error = (target - slipAngle) * kDegToRad;
    // The slip angle falls as the car yaws right, so the yaw acceleration is opposite the
    // wanted change of angle; the rate term damps it.
    float accel = -w * w * error + 2.0f * 0.8f * w * slipRate * kDegToRad;
    float beyond = std::abs(slipAngle) - tuning.maxDriftAngle;
    if (beyond > 0.0f) accel += (slipAngle > 0.0f ? 1.0f : -1.0f) * beyond * kDegToRad * w * w * 2.0f;
    float fade = Smoothstep(kSlideSpeed, kSlideSpeed * 2.0f, speed);
    return std::clamp(accel * tuning.yawAssist * fade, -tuning.maxYawAssist, tuning.maxYawAssist);
}

} // namespace vornask
