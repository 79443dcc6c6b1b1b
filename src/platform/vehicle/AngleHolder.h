#pragma once
// AngleHolder: a measuring driver's hands holding a chosen slip angle with the steering,
// for the handling pad. It answers the angle itself, as a drifter does: the front wheels
// turn towards the travel by `proportional` degrees a degree the slide is past the target,
// plus `derivative` degrees a degree a second it is growing, plus a slow trim (the error
// summed at `trim` a second) that finds the steady counter-steer the slide needs so it is
// held without a standing error. The hands follow that command through a `lag` (a
// reaction), start where the flick left them, and never pass the car's lock.
// Units: angles in degrees (the slide's angle +, the nose inside the travel), rates in
// degrees a second, times in seconds; the steering input -1..1 with - the counter-steer
// against a slide to the right (as VehicleInputs: + right). Below `minSpeed` (km/h) the
// angle means little and the hands keep still.

namespace vornask {

struct AngleHolderSettings {
    float target = 30.0f;       // degrees of slide to hold
    float proportional = 2.0f;  // degrees of wheel a degree of error
    float derivative = 0.55f;   // degrees of wheel a degree a second of growth
    float trim = 1.5f;          // a second: how fast the summed error moves the wheel
    float lag = 0.12f;          // seconds, the hands' reaction
    float steerLock = 48.0f;    // degrees, the car's most front-wheel angle
    float start = 1.0f;         // the steering input the hands start from
    float minSpeed = 10.0f;     // km/h
};

class AngleHolder {
public:
    explicit AngleHolder(AngleHolderSettings settings);

    // The steering input for this step, given the slide's angle (degrees, + with the slide)
    // and the speed (km/h) after the last step, and the step (seconds).
    float Steer(float slideAngle, float speedKmh, float step);
    void SetTarget(float target) { mSettings.target = target; } // degrees, from the next step
    float Input() const { return mInput; } // the last steering input
    bool Pinned() const { return mPinned; } // the last command asked for the full lock or more

private:
    AngleHolderSettings mSettings;
    float mInput;
    float mTrim = 0.0f;      // degrees of wheel
    float mLastAngle = 0.0f;
    bool mStarted = false;
    bool mPinned = false;
};

} // namespace vornask
