#pragma once
// HandlingPad: measures a car as a vehicle-dynamics engineer would, on a flat test pad
// (one static box, 10 km square). Every manoeuvre builds the car afresh from its
// blueprint in its own headless engine, drives it with a scripted driver at the 0.02 s
// fixed step and reads the car's pose fields (VehicleController, WheelCollider):
//   Launch     full throttle from rest: 0-100 km/h, the top speed and the gear it is
//              reached in, the time to 97 % of it, and the acceleration left at 95 % and
//              99 % of it (a drag taper leaves little; a limiter leaves a lot);
//   Braking    full brake from a steady 100 km/h: the distance, the mean deceleration
//              and the dive (pitch against the cruise);
//   Cornering  at a held speed, the steering swept from centre to full lock over 10 s:
//              the highest steady lateral g and the steering it needs, the g at full
//              lock, and the roll and lateral load transfer ((outer - inner) / (outer +
//              inner) wheel load) at 0.9 g, from their slope against g over the sweep;
//   Power      a steady circle at 50 km/h, then full throttle for 3 s: the largest slip
//              angle (can throttle alone break the rear loose?);
//   Drift map  a handbrake flick into a right-hand slide at 60 km/h, then a throttle and
//              a steering held for 6 s: the mean slip angle held and how long the slide
//              scores (past 30° at 20 km/h or more), or when it spun. A steering into the
//              turn or centred is held as it is; a counter-steer (-1..0) is the share of
//              the way the driver points the front wheels along the car's travel, so it
//              eases off as the slip falls and follows a slide that swings over, as a
//              driver's hands do (no assist, no angle aimed at). With a catch gain
//              set, that driver also catches the slide by its slip rate (SlideCatcher):
//              zero on a steady slide, so the angle is still the car's, only held.
//   Angle hold the same flick, then a throttle held and a target slip angle held with the
//              steering (AngleHolder: the hands answer the angle itself, with a lag,
//              inside the car's lock): is the target held for the last 3 s of 5 and
//              with what counter-steer, or does the car spin past the lock or
//              straighten with no counter-steer at all; a held target is then
//              lifted off, still steered for, and timed till it leaves the band.
// Everything is simulated time; a car takes about a second of one core in the optimised
// build. scripts/handling prints the line-up's table with it.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/vehicle/AngleHolder.h"
#include "platform/vehicle/CarBlueprint.h"
#include "platform/vehicle/VehicleInputs.h"

namespace vornask {

class VehicleController;

struct LaunchResult {
    float zeroToHundred = -1.0f; // seconds; -1: never reached
    float topSpeed = 0.0f;       // km/h
    float zeroToTop = -1.0f;     // seconds to 97 % of topSpeed
    int topGear = 0;             // the gear at the top speed
    int gears = 0;               // forward gears the car has
    float accelAt95 = 0.0f;      // m/s² at 95 % of topSpeed
    float accelAt99 = 0.0f;      // m/s² at 99 % of topSpeed
};

struct BrakingResult {
    float distance = 0.0f;    // metres from 100 km/h to a stop
    float deceleration = 0.0f; // g, mean
    float dive = 0.0f;        // degrees, the most the nose went down against the cruise
};

struct CorneringResult {
    float speed = 0.0f;          // km/h held
    float peakG = 0.0f;          // the highest steady lateral acceleration, g
    float peakSteer = 0.0f;      // steering input (0..1) at peakG
    float fullLockG = 0.0f;      // g at full steering
    float rollAt09 = 0.0f;       // degrees of body roll at 0.9 g
    float transferAt09 = 0.0f;   // lateral load transfer at 0.9 g, 0..1
    bool spun = false;           // the sweep ended in a spin
};

struct WeightShiftResult {
    float liftOff = 0.0f;    // the path's curvature a second after lifting, against the circle's, - 1
    float trailBrake = 0.0f; // degrees of slip angle gained half a second into braking
};

struct DriftCell {
    float throttle = 0.0f;
    float steer = 0.0f;     // -1 full counter-steer .. 1 full into the turn
    float angle = 0.0f;     // degrees, mean slip angle from 1.5 s to 6 s after the flick
    float held = 0.0f;      // seconds of the longest scoring stretch (past 30°, 20 km/h)
    float spunAt = -1.0f;   // seconds after the flick when the slip passed 120°; -1: never
    float endSpeed = 0.0f;  // km/h at the end
    float swing = 0.0f;     // degrees, the slip angle's range over the last second (settled: small)
    float lastAngle = 0.0f; // degrees, the mean slip angle over the last second
    float lastCatch = 0.0f; // the slip-rate catch's mean share of the steering over the last second (0: none)
    // Held to the end by the car: no spin, still past 30°, swinging less than 6° over the
    // last second, and the catch (if any) no longer steering much (under 0.05 of the lock).
    bool Settled() const { return spunAt < 0.0f && lastAngle > 30.0f && swing < 6.0f && std::abs(lastCatch) < 0.05f; }
};

// One target of the angle-hold map. Held: the slide stayed within kHoldBand degrees of the
// target over the whole window, at 15 km/h or more, the steering at the full lock for
// under a tenth of it.
struct AngleHoldCell {
    enum class Outcome { Held, Spun, Straightened, Wandered };
    static constexpr float kHoldBand = 4.0f; // degrees either side of the target
    float throttle = 0.0f;
    float target = 0.0f;     // degrees
    Outcome outcome = Outcome::Wandered;
    float angle = 0.0f;      // degrees, the mean slide angle over the window
    float swing = 0.0f;      // degrees, its range over the window
    float steer = 0.0f;      // the mean steering input over the window (- counter-steer)
    float pinned = 0.0f;     // share of the window the hands asked for the full lock
    float reachedAt = -1.0f; // seconds after the flick the slide first came within the band; -1: never
    float endSpeed = 0.0f;   // km/h, at the window's end
    float liftHold = -1.0f;  // seconds the angle stays in the band after lifting off, hands still holding (max 3); -1: not held
    bool Held() const { return outcome == Outcome::Held; }
};

struct HandlingReport {
    std::string name;
    float mass = 0.0f;      // kg
    float wheelbase = 0.0f; // metres
    float peakPower = 0.0f; // kW, the engine's, from its torque curve
    LaunchResult launch;
    BrakingResult braking;
    std::vector<CorneringResult> cornering;
    WeightShiftResult weight;
    float powerSlide = 0.0f;   // degrees, the largest slip angle of the power test
    float powerSlideSpeed = 0.0f; // km/h of its circle
    int powerSlideGear = 0;    // the gear it was in
    float flickYawRate = 0.0f; // degrees per second, the fastest rotation in the second after a flick
    std::vector<DriftCell> driftMap;  // fixed inputs: the throttle and the share held
    std::vector<DriftCell> caughtMap; // the counter-steer columns again, caught by the slip rate (catchGain > 0)
};

struct HandlingPadSettings {
    std::vector<float> corneringSpeeds{40.0f, 70.0f, 100.0f}; // km/h
    std::vector<float> throttles{0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    std::vector<float> steers{-1.0f, -0.75f, -0.5f, 0.0f, 0.5f};
    // The drift map's counter-steering driver: seconds of slip rate its wheels lead the
    // slide by (0: the share of the way along the travel alone, fixed inputs) and the
    // reaction lag it sees the rate through (SlideCatcher).
    float catchGain = 0.0f;     // seconds
    float catchReaction = 0.1f; // seconds
    // The angle-hold map's targets (degrees) and its driver's hands (AngleHolder: the gains
    // and the lag; the target, the lock and the start are each cell's own).
    std::vector<float> holdTargets{15.0f, 20.0f, 25.0f, 30.0f, 35.0f, 40.0f, 45.0f, 50.0f, 55.0f, 60.0f};
    AngleHolderSettings holdHands;
    // Degrees a second the driver walks the target up at from 20° (half a second after the
    // flick), as a drifter opens a slide out; 0: the target is aimed at from the flick.
    float holdWalk = 0.0f;
    // Called on each fresh car before it drives (to set an assist level, say).
    std::function<void(VehicleController&)> prepare;
    // Called after every step of a drift-map or angle-hold cell, with the seconds since the flick ended
    // (negative during the run-up and the flick): to trace one.
    std::function<void(const VehicleController&, float)> observe;
    // Called with the catch's slip rate as seen (degrees a second) and its share of the
    // steering input, after each step of a counter-steered drift-map cell.
    std::function<void(float, float)> observeCatch;
};

class HandlingPad {
public:
    explicit HandlingPad(CarBlueprint blueprint, HandlingPadSettings settings = {});

    HandlingReport Measure() const; // everything below
    LaunchResult Launch() const;
    BrakingResult Braking() const;
    CorneringResult Cornering(float speedKmh) const;
    WeightShiftResult WeightShift() const;
    float PowerSlide(int* gear = nullptr) const;
    float PowerSlideSpeed() const; // km/h of the power test's circle
    // One cell of the drift map, fixed inputs; flickYawRate (optional) gets the flick's
    // fastest rotation.
    DriftCell Drift(float throttle, float steer, float* flickYawRate = nullptr) const;
    // The same cell with the counter-steer caught by the slip rate (catchGain, catchReaction).
    DriftCell CaughtDrift(float throttle, float steer) const;

    // The flick, then the throttle held and the target slide angle (degrees) held with the
    // steering.
    AngleHoldCell HoldAngle(float throttle, float target) const;
    // Every throttle against every hold target, a row a throttle.
    std::vector<AngleHoldCell> HoldMap() const;

    // A driver's inputs for the car at a moment (seconds since it started driving).
    using Script = std::function<VehicleInputs(const VehicleController& car, float time)>;

private:
    class Run;
    DriftCell DriftWith(float throttle, float steer, float catchGain, float* flickYawRate) const;

    CarBlueprint mBlueprint;
    HandlingPadSettings mSettings;
};

} // namespace vornask
