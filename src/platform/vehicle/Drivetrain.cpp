#include "platform/vehicle/Drivetrain.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Units.h"

namespace vornask {
namespace {

constexpr float kKickdownRpm = 0.85f; // share of the upshift speed a kick-down may bring the engine to
constexpr int kLowestKickdownGear = 2; // a kick-down goes no lower than this gear
constexpr float kEarlyUpshiftMargin = 1.25f; // an early upshift lands this far above the downshift speed
constexpr float kLightThrottle = 0.4f;  // at or below this the gearbox shifts up early...
constexpr float kHeavyThrottle = 0.9f;  // ...at or above this at upshiftRpm
constexpr float kPedalPressed = 0.05f;  // below this the pedal is up

} // namespace

float Drivetrain::TorqueAt(const std::vector<glm::vec2>& curve, float rpm) {
    if (curve.empty()) return 0.0f;
    if (rpm <= curve.front().x) return curve.front().y;
    for (std::size_t i = 1; i < curve.size(); ++i)
        if (rpm <= curve[i].x) {
            float t = (rpm - curve[i - 1].x) / std::max(curve[i].x - curve[i - 1].x, 1.0f);
            return curve[i - 1].y + (curve[i].y - curve[i - 1].y) * t;
        }
    return curve.back().y;
}

float Drivetrain::PeakPower(const std::vector<glm::vec2>& curve) {
    // Torque is linear in rpm between the points, so power is a parabola on each stretch.
    float best = 0.0f;
    for (std::size_t i = 0; i < curve.size(); ++i) {
        best = std::max(best, curve[i].x * curve[i].y);
        if (i == 0) continue;
        const glm::vec2 a = curve[i - 1], b = curve[i];
        const float slope = (b.y - a.y) / std::max(b.x - a.x, 1.0f);
        if (slope >= 0.0f) continue;
        const float rpm = std::clamp((slope * a.x - a.y) / (2.0f * slope), a.x, b.x);
        best = std::max(best, rpm * (a.y + slope * (rpm - a.x)));
    }
    return best / units::kRpmPerRadPerSecond;
}

float Drivetrain::EngineTorque(const VehicleTuning& tuning, float rpm, float throttle) {
    const float full = TorqueAt(tuning.torqueCurve, rpm);
    if (throttle >= 1.0f) return full;
    if (throttle <= 0.0f) return 0.0f;
    // A part-open throttle lets through a share of the engine's power, not of its torque:
    // the torque falls as the revs rise, so wheels the tyres cannot hold spin up only as
    // far as the throttle asks instead of running away to the limiter.
    const float power = std::pow(throttle, tuning.throttleProgression) * PeakPower(tuning.torqueCurve); // W
    const float spin = std::max(rpm, tuning.idleRpm) / units::kRpmPerRadPerSecond; // rad/s
    return std::min(full, power / spin);
}

float Drivetrain::LimitedSlipTransfer(const VehicleTuning& tuning, float inputTorque, float leftSpin, float rightSpin) {
    float limit = tuning.lsdPreload + tuning.lsdLock * std::abs(inputTorque);
    return std::clamp(tuning.lsdStiffness * (leftSpin - rightSpin), -limit, limit);
}

void Drivetrain::Reset() {
    mGear = 1;
    mRpm = 0.0f;
    mShiftTimer = 0.0f;
    mKickedDown = false;
}

float Drivetrain::UpshiftRpm(const VehicleTuning& tuning, float pedal) const {
    // On a light throttle the gearbox shifts up early, as soon as the next gear keeps the
    // engine clear of its downshift speed; floored, it holds on to upshiftRpm, and so it
    // does off the throttle (a lift or a handbrake flick keeps the gear for the drive out).
    if (mGear < 1 || mGear >= static_cast<int>(tuning.gearRatios.size()) || pedal < kPedalPressed) return tuning.upshiftRpm;
    const float step = tuning.gearRatios[mGear - 1] / std::max(tuning.gearRatios[mGear], 1e-3f);
    const float early = std::min(tuning.upshiftRpm, tuning.downshiftRpm * step * kEarlyUpshiftMargin);
    const float t = std::clamp((pedal - kLightThrottle) / (kHeavyThrottle - kLightThrottle), 0.0f, 1.0f);
    return early + (tuning.upshiftRpm - early) * t;
}

float Drivetrain::Ratio(const VehicleTuning& tuning) const {
    if (mGear < 0) return tuning.reverseRatio;
    if (tuning.gearRatios.empty()) return 1.0f;
    return tuning.gearRatios[std::clamp(mGear, 1, static_cast<int>(tuning.gearRatios.size())) - 1];
}

void Drivetrain::ChooseGear(const VehicleTuning& tuning, const Demand& demand) {
    if (demand.reverse) {
        mGear = -1;
        return;
    }
    if (mGear < 1) mGear = 1;
    if (!demand.kickdown) mKickedDown = false;
    if (mShiftTimer > 0.0f) return;
    const int top = static_cast<int>(tuning.gearRatios.size());
    auto roadRpm = [&](int gear) {
        float ratio = tuning.gearRatios[gear - 1];
        return std::abs(demand.roadSpeed) / demand.wheelRadius * ratio * tuning.finalDrive * units::kRpmPerRadPerSecond;
    };
    // At the limiter on wheelspin, a gear up if the next one would not bog the engine down.
    bool atLimit = mRpm >= tuning.maxRpm * 0.98f;
    bool spinningOut = atLimit && !demand.holdGear && mGear < top && roadRpm(mGear + 1) > tuning.downshiftRpm;
    if (mGear < top && ((roadRpm(mGear) > UpshiftRpm(tuning, demand.pedal) && (!demand.holdGear || atLimit)) ||
                        spinningOut)) {
        ++mGear;
        mShiftTimer = tuning.shiftTime;
    } else if (mGear > 1 && roadRpm(mGear) < tuning.downshiftRpm && roadRpm(mGear - 1) < tuning.upshiftRpm &&
               (!demand.holdGear || mRpm < tuning.downshiftRpm)) {
        --mGear;
        mShiftTimer = tuning.shiftTime * 0.5f;
    } else if (demand.kickdown && !mKickedDown && !demand.holdGear && mGear > kLowestKickdownGear &&
               roadRpm(mGear - 1) < kKickdownRpm * tuning.upshiftRpm) {
        // One gear down per press of the pedal, never into first: flooring it on the
        // move must not drop the car into a gear that only spins the wheels.
        --mGear;
        mKickedDown = true;
        mShiftTimer = tuning.shiftTime * 0.5f;
    }
}

Drivetrain::Output Drivetrain::Update(const VehicleTuning& tuning, const Demand& demand, float step) {
    ChooseGear(tuning, demand);
    mShiftTimer = std::max(mShiftTimer - step, 0.0f);
    const float ratio = Ratio(tuning) * tuning.finalDrive;
    const float direction = mGear < 0 ? -1.0f : 1.0f;
    const float spin = 0.5f * (demand.leftSpin + demand.rightSpin) * direction; // rad/s, positive in gear
    mRpm = std::max(tuning.idleRpm, std::abs(spin) * ratio * units::kRpmPerRadPerSecond);

    Output out;
    if (Shifting() || demand.declutch) return out;
    out.inertiaPerWheel = 0.5f * tuning.engineInertia * ratio * ratio;
    float engine;
    if (demand.accelerate > 0.02f) {
        engine = mRpm >= tuning.maxRpm ? 0.0f
                                       : EngineTorque(tuning, mRpm, demand.accelerate) * (1.0f + demand.torqueBoost);
    } else {
        // Closed throttle: the engine holds the wheels back, more at high revs and not at all
        // at idle (the clutch lets go there, so a car at rest does not creep).
        float wheelRpm = std::abs(spin) * ratio * units::kRpmPerRadPerSecond;
        float revs = std::clamp((wheelRpm - tuning.idleRpm) / std::max(tuning.maxRpm - tuning.idleRpm, 1.0f), 0.0f, 1.0f);
        engine = -tuning.engineBrakeTorque * revs * (spin >= 0.0f ? 1.0f : -1.0f);
    }
    float total = engine * ratio * tuning.drivetrainEfficiency * direction;
    float transfer = LimitedSlipTransfer(tuning, total, demand.leftSpin, demand.rightSpin);
    out.leftTorque = 0.5f * (total - transfer);
    out.rightTorque = 0.5f * (total + transfer);
    return out;
}

} // namespace vornask
