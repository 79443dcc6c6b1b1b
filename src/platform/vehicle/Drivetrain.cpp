#include "platform/vehicle/Drivetrain.h"

#include <algorithm>
#include <cmath>

namespace vornask {
namespace {

constexpr float kRadPerSecToRpm = 60.0f / 6.2831853f;
constexpr float kKickdownRpm = 0.85f; // share of the upshift speed a kick-down may bring the engine to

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

float Drivetrain::LimitedSlipTransfer(const VehicleTuning& tuning, float inputTorque, float leftSpin, float rightSpin) {
    float limit = tuning.lsdPreload + tuning.lsdLock * std::abs(inputTorque);
    return std::clamp(tuning.lsdStiffness * (leftSpin - rightSpin), -limit, limit);
}

void Drivetrain::Reset() {
    mGear = 1;
    mRpm = 0.0f;
    mShiftTimer = 0.0f;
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
    if (mShiftTimer > 0.0f) return;
    const int top = static_cast<int>(tuning.gearRatios.size());
    auto roadRpm = [&](int gear) {
        float ratio = tuning.gearRatios[gear - 1];
        return std::abs(demand.roadSpeed) / demand.wheelRadius * ratio * tuning.finalDrive * kRadPerSecToRpm;
    };
    // At the limiter on wheelspin, a gear up if the next one would not bog the engine down.
    bool atLimit = mRpm >= tuning.maxRpm * 0.98f;
    bool spinningOut = atLimit && !demand.holdGear && mGear < top && roadRpm(mGear + 1) > tuning.downshiftRpm;
    if (mGear < top && ((roadRpm(mGear) > tuning.upshiftRpm && (!demand.holdGear || atLimit)) || spinningOut)) {
        ++mGear;
        mShiftTimer = tuning.shiftTime;
    } else if (mGear > 1 && ((roadRpm(mGear) < tuning.downshiftRpm && roadRpm(mGear - 1) < tuning.upshiftRpm &&
                              (!demand.holdGear || mRpm < tuning.downshiftRpm)) ||
                             (demand.kickdown && !demand.holdGear && roadRpm(mGear - 1) < kKickdownRpm * tuning.upshiftRpm))) {
        --mGear;
        mShiftTimer = tuning.shiftTime * 0.5f;
    }
}

Drivetrain::Output Drivetrain::Update(const VehicleTuning& tuning, const Demand& demand, float step) {
    ChooseGear(tuning, demand);
    mShiftTimer = std::max(mShiftTimer - step, 0.0f);
    const float ratio = Ratio(tuning) * tuning.finalDrive;
    const float direction = mGear < 0 ? -1.0f : 1.0f;
    const float spin = 0.5f * (demand.leftSpin + demand.rightSpin) * direction; // rad/s, positive in gear
    mRpm = std::max(tuning.idleRpm, std::abs(spin) * ratio * kRadPerSecToRpm);

    Output out;
    if (Shifting() || demand.declutch) return out;
    out.inertiaPerWheel = 0.5f * tuning.engineInertia * ratio * ratio;
    float engine;
    if (demand.accelerate > 0.02f) {
        engine = mRpm >= tuning.maxRpm ? 0.0f
                                       : demand.accelerate * TorqueAt(tuning.torqueCurve, mRpm) * (1.0f + demand.torqueBoost);
    } else {
        // Closed throttle: the engine holds the wheels back, more at high revs and not at all
        // at idle (the clutch lets go there, so a car at rest does not creep).
        float wheelRpm = std::abs(spin) * ratio * kRadPerSecToRpm;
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
