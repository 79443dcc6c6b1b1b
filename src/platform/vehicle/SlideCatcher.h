#pragma once
// SlideCatcher: a measuring driver's hands on the wheel in a slide, for the handling pad.
// The base is a share of the way the front wheels point along the car's travel (share 1:
// all the way, wheel angle = slip angle), so the lock eases off as the slide straightens.
// On top, a catch: the wheels lead the slide by `rateGain` seconds of its slip rate (a
// growing slip gets more counter-steer, a closing one less), the rate seen through a
// reaction lag. On a steady slide the catch is zero, so the angle held is the car's
// (throttle and base steering), only kept from running away; it never aims at an angle.
// The catch comes in `engage` seconds after the first step (over a quarter second) and
// watches the rate only from then, so the rotation that starts the slide (a flick) is let
// through, as a driver lets it, and not fought into a straight line. Below `minSpeed` the slip angle means little and the catch
// is left out.
// Units: slip angles and the steering lock in degrees, rates in degrees a second, the
// steering input -1..1 (+ right, as VehicleInputs).

namespace vornask {

struct SlideCatcherSettings {
    float share = 0.5f;     // 0..1 of the way the wheels point along the travel
    float rateGain = 0.0f;  // seconds of slip rate the wheels lead by; 0: the base alone
    float reaction = 0.1f;  // seconds, the lag the slip rate is seen through (a reaction; 1-2 s: a memory of the slide)
    float steerLock = 48.0f; // degrees, the car's most front-wheel angle
    float engage = 0.4f;    // seconds after the first step before the catch comes in
    float minSpeed = 10.0f; // km/h
};

class SlideCatcher {
public:
    explicit SlideCatcher(SlideCatcherSettings settings);

    // The steering input for this step, given the car's slip angle (degrees) and speed
    // (km/h) after the last one and the step (seconds).
    float Steer(float slipAngle, float speedKmh, float step);
    float SlipRate() const { return mRate; }         // degrees a second, as seen
    float Correction() const { return mCorrection; } // the catch's share of the last input

private:
    SlideCatcherSettings mSettings;
    float mLastSlip = 0.0f;
    bool mStarted = false;
    float mTime = 0.0f; // seconds since the first step
    float mRate = 0.0f;
    float mCorrection = 0.0f;
};

} // namespace vornask
