#pragma once
// Drivetrain: the running state of a car's engine, automatic gearbox and rear
// limited-slip differential. Each fixed step it picks the gear and turns the driver's
// throttle into torques for the two driven wheels. The gearbox shifts on road speed: up
// at upshiftRpm when floored and early on a light throttle (as soon as the next gear stays
// clear of downshiftRpm), down at downshiftRpm, and a floored pedal kicks it down a gear.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/vehicle/VehicleTuning.h"

namespace vornask {

class Drivetrain {
public:
    struct Demand {
        float accelerate = 0.0f;   // 0..1 of the gear's direction (throttle, or brake in reverse)
        float pedal = 1.0f;        // 0..1, the driver's throttle before traction control: sets the shift points
        bool reverse = false;      // select reverse
        float torqueBoost = 0.0f;  // extra share of engine torque (nitro)
        bool holdGear = false;     // no upshift unless the engine is at its limit (drifting)
        bool declutch = false;     // no drive at all (handbrake turn)
        bool kickdown = false;     // the throttle is floored: one gear down (never into first) if the engine has
                                   // room for it, not drifting; again only after the pedal comes up
        float roadSpeed = 0.0f;    // m/s over the ground
        float leftSpin = 0.0f;     // rad/s of the driven wheels
        float rightSpin = 0.0f;
        float wheelRadius = 0.34f; // metres
    };
    struct Output {
        float leftTorque = 0.0f;       // N·m
        float rightTorque = 0.0f;
        float inertiaPerWheel = 0.0f;  // kg·m² the engine adds to each driven wheel
    };

    Output Update(const VehicleTuning& tuning, const Demand& demand, float step);
    void Reset();

    int Gear() const { return mGear; } // -1 reverse, 1.. forward
    float Rpm() const { return mRpm; }
    bool Shifting() const { return mShiftTimer > 0.0f; }

    // Engine torque at an engine speed, from the curve (flat beyond its ends).
    static float TorqueAt(const std::vector<glm::vec2>& curve, float rpm);
    // The most power (W) the curve gives.
    static float PeakPower(const std::vector<glm::vec2>& curve);
    // Engine torque (N·m) at an engine speed and a throttle (0..1): full throttle follows
    // the curve; a part-open one gives throttle^throttleProgression of the peak power at
    // most, so its torque falls as the revs rise.
    static float EngineTorque(const VehicleTuning& tuning, float rpm, float throttle);
    // Torque moved toward the slower wheel: positive moves it to the right wheel.
    static float LimitedSlipTransfer(const VehicleTuning& tuning, float inputTorque, float leftSpin, float rightSpin);

private:
    float Ratio(const VehicleTuning& tuning) const;
    float UpshiftRpm(const VehicleTuning& tuning, float pedal) const; // the road rpm to shift up at
    void ChooseGear(const VehicleTuning& tuning, const Demand& demand);

    int mGear = 1;
    float mRpm = 0.0f;
    float mShiftTimer = 0.0f; // seconds left in a shift
    bool mKickedDown = false; // this press of the pedal has had its kick-down
};

} // namespace vornask
