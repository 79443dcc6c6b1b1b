#pragma once
// AutoDriver: the bot. It drives a VehicleController along a DrivePath.
//   Grip: pure pursuit steering (aim at a point a speed-dependent distance ahead) and a
//   speed plan made once from the path's curvature (cornering grip, then braking distance
//   backwards from each corner; a corner to be drifted is approached at its drift speed
//   plus what the flick will cost).
//   Entry: just before a corner tighter than `driftCurvature`, a handbrake flick with the
//   steering into the turn, until the tail is out.
//   Drift: the bot holds a drift angle as a driver does, with the steering (into the turn
//   when the tail is not out far enough, countering when it is too far, damped by how
//   fast the angle moves) and the throttle (more when the angle falls short, less when it
//   is too big, and to keep the drift's speed). It asks for more angle when the car runs
//   wide of the line or its travel points outward, less when it cuts inside. A drift that
//   goes the wrong way or runs off the line is given up.
//   Recover: ahead of the corner's end, off the throttle and on pure pursuit; the car's
//   assists straighten it.
//   With `tuning.keys` the slide (Entry, Drift, Recover) is driven with keys only: the
//   inputs it asks for are pressed fully or not at all, as a keyboard player drives.
//   The bot drives at the assist level a player of its kind gets: Low with its fine
//   inputs (as a gamepad player), High on keys.
// Hand a car to the bot with Engage (it adds an AutoDriver to the car's object) and take it
// back with Disengage; the automation command `bot on|off` does this.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/vehicle/DrivePath.h"
#include "platform/vehicle/VehicleDriver.h"

namespace vornask {

class VehicleController;

struct AutoDriverTuning {
    float lookAheadMin = 8.0f;       // metres
    float lookAheadTime = 0.8f;      // seconds of travel
    float lookAheadMax = 30.0f;      // metres
    float cornerGrip = 6.0f;         // m/s² of sideways acceleration the plan allows
    float braking = 5.0f;            // m/s² the plan brakes at
    float topSpeed = 160.0f;         // km/h the plan never exceeds
    float driftCurvature = 1.0f / 70.0f; // 1/m: corners tighter than a 70 m radius are drifted
    float driftEntryDistance = 4.0f;     // metres before the corner where the flick starts
    float driftSpeedMin = 38.0f;     // km/h: slower, no drift
    float driftGrip = 8.0f;          // m/s² of sideways acceleration a held drift gives
    float driftSpeedMax = 75.0f;     // km/h, the fastest drift
    float flickTime = 0.25f;         // seconds of handbrake at least
    float flickTimeMax = 0.8f;       // seconds of handbrake at most
    float flickAngle = 25.0f;        // degrees of slip that end the flick
    float flickSpeedLoss = 20.0f;    // km/h the flick costs: a drifted corner is approached this much faster
    float flickSteer = 1.0f;         // steering into the corner during the flick
    float driftAngle = 38.0f;        // degrees of drift angle held on the line
    float driftAngleMin = 25.0f;     // the least and most it asks for
    float driftAngleMax = 50.0f;
    float driftOffsetAngle = 4.0f;   // degrees more per metre outside the line, less inside
    float driftHeadingAngle = 0.5f;  // degrees more per degree the travel points outward
    float driftSteerGain = 0.1f;     // steering into the turn per degree of angle short
    float driftRateGain = 0.02f;     // steering against the angle's growth, per degree a second
    float driftThrottleGain = 0.02f; // throttle per degree of angle short
    float driftAbortOffset = 3.8f;   // metres off the line that end a drift
    float driftMinCornerTime = 0.0f; // seconds: only corners whose curve lasts this long at the drift speed are drifted (0: all)
    float driftExitLead = 0.6f;      // seconds before the corner's end where the drift is let go (negative: after it)
    // Slide as a keyboard player does: from the flick to the recovery every input is a key,
    // fully on or off (the approach keeps its fine throttle and steering).
    bool keys = false;
    float keySteer = 0.3f;           // steering asked beyond this presses the key
    float keyThrottle = 0.5f;        // throttle asked at this or more holds the key down
    float keyAngleBand = 6.0f;       // degrees past the wanted drift angle that lift the throttle key

    // A keyboard player: slides on keys, drifts only the curves that last 2.2 s or more at
    // drift speed (a long corner, or two run together), holds the slide 0.3 s past the
    // corner's end and gives it up 2.8 m off the line rather than run wide.
    static AutoDriverTuning KeyboardPlayer();
};

class AutoDriver : public Component, public VehicleDriver {
    VORNASK_COMPONENT(AutoDriver, drift, laps)
public:
    enum class Mode { Grip, Entry, Drift, Recover };

    bool drift = true; // drift the tight corners
    int laps = 0;      // completed laps of a closed path
    AutoDriverTuning tuning;

    // Puts the car under the bot's control on `path` (reusing an AutoDriver already there).
    static AutoDriver& Engage(VehicleController& car, DrivePath path);
    // Gives the car back to the player; false when the bot was not driving it.
    static bool Disengage(VehicleController& car);

    void SetPath(DrivePath path);
    const DrivePath& Path() const { return mPath; }

    void OnEnable() override;
    void OnDisable() override;

    VehicleInputs DriveInputs(const VehicleController& car, float step) override;
    std::optional<DriftAssist> Assist() const override { return tuning.keys ? DriftAssist::High : DriftAssist::Low; }

    Mode CurrentMode() const { return mMode; }
    int DriftsStarted() const { return mDrifts; }
    float Progress() const { return mAlong; }       // metres along the path
    float PlannedSpeed(float distance) const;      // km/h
    float DriftSpeed(float distance) const;        // km/h to drift the corner at a distance

private:
    void PlanSpeeds();
    std::vector<float> Plan(bool approachDrifts) const;
    float SteerToward(const VehicleController& car, const glm::vec3& target) const;
    VehicleInputs Grip(const VehicleController& car);
    VehicleInputs Drift(const VehicleController& car);
    bool CornerAhead(float from, float to) const;
    float CornerTime(float from) const;
    void Track(const VehicleController& car, float step);
    void UpdateMode(const VehicleController& car);
    VehicleInputs SlideInputs(const VehicleController& car);
    VehicleInputs Keys(VehicleInputs in) const;

    DrivePath mPath;
    std::vector<float> mPlan;     // km/h at each metre along the path
    std::vector<float> mGripPlan; // the same without drifts (corners taken on grip)
    Mode mMode = Mode::Grip;
    float mModeTime = 0.0f;   // seconds in the current mode
    float mAlong = 0.0f;
    bool mTracking = false;
    float mTurnSide = 1.0f;   // +1 right, -1 left: the corner being drifted
    bool mInCorner = false;   // the drifted corner has begun
    float mLastCornerEnd = -1e9f; // path distance (unwrapped) where the last drift ended
    float mTravelled = 0.0f;  // unwrapped distance along the path
    glm::vec3 mTravel{0.0f};  // unit direction of travel on the ground
    float mLastSlip = 0.0f;   // degrees, the car's slip angle at the last step
    float mSlipRate = 0.0f;   // degrees a second the slip angle changes, smoothed
    int mDrifts = 0;
};

} // namespace vornask
