#include "platform/vehicle/AutoDriver.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Units.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace vornask {
namespace {

constexpr float kPlanSpacing = 1.0f;   // metres between speed plan samples
constexpr float kTrackWindow = 25.0f;  // metres searched around the last position

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Signed angle (degrees) from one ground-plane direction to another; + turns right.
float AngleTo(const glm::vec3& from, const glm::vec3& to) {
    float cross = from.z * to.x - from.x * to.z;
    return glm::degrees(std::atan2(cross, from.x * to.x + from.z * to.z));
}

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

} // namespace

AutoDriverTuning AutoDriverTuning::KeyboardPlayer() {
    AutoDriverTuning tuning;
    tuning.keys = true;
    tuning.driftMinCornerTime = 2.2f;
    tuning.driftExitLead = -0.3f;
    tuning.driftAbortOffset = 2.8f;
    return tuning;
}

AutoDriver& AutoDriver::Engage(VehicleController& car, DrivePath path) {
    AutoDriver* bot = car.GetComponent<AutoDriver>();
    if (!bot) bot = &car.GetGameObject().AddComponent<AutoDriver>();
    bot->SetPath(std::move(path));
    bot->SetEnabled(true);
    if (bot->IsActiveAndEnabled()) car.SetDriver(bot);
    Log::Info("The bot drives '", car.GetGameObject().Name(), "' on a path of ", bot->Path().Length(), " m");
    return *bot;
}

bool AutoDriver::Disengage(VehicleController& car) {
    AutoDriver* bot = car.GetComponent<AutoDriver>();
    if (!bot) return false;
    bool driving = car.Driver() == bot;
    bot->SetEnabled(false);
    car.SetDriver(nullptr);
    car.GetEngine().Destroy(*bot);
    Log::Info("The bot hands '", car.GetGameObject().Name(), "' back");
    return driving;
}

void AutoDriver::SetPath(DrivePath path) {
    mPath = std::move(path);
    mTracking = false;
    mMode = Mode::Grip;
    PlanSpeeds();
}

void AutoDriver::OnEnable() {
    mTracking = false; // find the car on the path afresh (a copy may be elsewhere)
    if (auto* car = GetComponent<VehicleController>()) car->SetDriver(this);
}

void AutoDriver::OnDisable() {
    if (auto* car = GetComponent<VehicleController>(); car && car->Driver() == this) car->SetDriver(nullptr);
}

std::vector<float> AutoDriver::Plan(bool approachDrifts) const {
    const std::size_t n = static_cast<std::size_t>(std::ceil(mPath.Length() / kPlanSpacing)) + 1;
    std::vector<float> v(n); // m/s
    for (std::size_t i = 0; i < n; ++i) {
        float at = i * kPlanSpacing;
        float k = std::abs(mPath.CurvatureAt(at));
        float corner = std::sqrt(tuning.cornerGrip / std::max(k, 1e-4f));
        // A drifted corner is approached at its drift speed plus what the flick costs.
        if (approachDrifts && std::abs(mPath.CurvatureAt(at + tuning.driftEntryDistance)) > tuning.driftCurvature)
            corner = units::KmhToMs(DriftSpeed(at + tuning.driftEntryDistance) + tuning.flickSpeedLoss);
        v[i] = std::min(corner, units::KmhToMs(tuning.topSpeed));
    }
    // Braking distance backwards from each slow point (twice round a closed path).
    int rounds = mPath.Closed() ? 2 : 1;
    for (int r = 0; r < rounds; ++r)
        for (std::size_t k = n; k-- > 0;) {
            std::size_t next = k + 1 < n ? k + 1 : (mPath.Closed() ? 0 : k);
            v[k] = std::min(v[k], std::sqrt(v[next] * v[next] + 2.0f * tuning.braking * kPlanSpacing));
        }
    for (float& speed : v) speed = units::MsToKmh(speed);
    return v;
}

void AutoDriver::PlanSpeeds() {
    mPlan.clear();
    mGripPlan.clear();
    if (mPath.Empty()) return;
    mGripPlan = Plan(false);
    mPlan = drift ? Plan(true) : mGripPlan;
}

float AutoDriver::PlannedSpeed(float distance) const {
    if (mPlan.empty()) return 0.0f;
    // On a drifted corner's curve (drift given up) the grip plan holds.
    const std::vector<float>& plan = CornerAhead(mAlong - 2.0f, mAlong + 2.0f) ? mGripPlan : mPlan;
    std::size_t i = static_cast<std::size_t>(mPath.Wrap(distance) / kPlanSpacing);
    return plan[std::min(i, plan.size() - 1)];
}

float AutoDriver::DriftSpeed(float distance) const {
    float k = std::max(std::abs(mPath.CurvatureAt(distance)), 1e-4f);
    return std::clamp(units::MsToKmh(std::sqrt(tuning.driftGrip / k)), tuning.driftSpeedMin, tuning.driftSpeedMax);
}

bool AutoDriver::CornerAhead(float from, float to) const {
    return mPath.MaxCurvature(from, to) > tuning.driftCurvature;
}

// Seconds the curve starting at `from` lasts at its drift speed (one way, up to 400 m).
float AutoDriver::CornerTime(float from) const {
    float seconds = 0.0f;
    const float side = mPath.CurvatureAt(from) >= 0.0f ? 1.0f : -1.0f;
    for (float d = from; d < from + 400.0f; d += kPlanSpacing) {
        float k = mPath.CurvatureAt(d) * side;
        if (k <= tuning.driftCurvature) break;
        seconds += kPlanSpacing / units::KmhToMs(DriftSpeed(d));
    }
    return seconds;
}

void AutoDriver::Track(const VehicleController& car, float step) {
    glm::vec3 position = car.GetTransform().Position();
    // The direction of travel and how fast it turns (rad/s, + right), smoothed.
    const Rigidbody* body = car.Body();
    glm::vec3 travel = body ? Flat(body->Velocity()) : glm::vec3(0.0f);
    if (glm::length(travel) > 0.5f) mTravel = glm::normalize(travel);
    // How fast the slip angle moves (degrees a second), smoothed.
    if (step > 0.0f && std::abs(car.SlipAngle() - mLastSlip) < 90.0f)
        mSlipRate += ((car.SlipAngle() - mLastSlip) / step - mSlipRate) * 0.3f;
    mLastSlip = car.SlipAngle();
    float along = mTracking ? mPath.Project(position, mAlong, kTrackWindow) : mPath.Project(position);
    float moved = along - mAlong;
    if (mTracking && mPath.Closed()) {
        if (moved < -0.5f * mPath.Length()) {
            moved += mPath.Length();
            ++laps;
        } else if (moved > 0.5f * mPath.Length()) {
            moved -= mPath.Length();
        }
    }
    if (mTracking) mTravelled += moved;
    mAlong = along;
    mTracking = true;
}

float AutoDriver::SteerToward(const VehicleController& car, const glm::vec3& target) const {
    const Transform& t = car.GetTransform();
    glm::vec3 local = glm::inverse(t.Rotation()) * (target - t.Position());
    float distance2 = local.x * local.x + local.z * local.z;
    if (distance2 < 1e-4f) return 0.0f;
    float curvature = 2.0f * local.x / distance2; // the arc through the target
    float angle = glm::degrees(std::atan(car.Wheelbase() * curvature));
    return std::clamp(angle / std::max(car.MaxSteerAngle(), 1.0f), -1.0f, 1.0f);
}

VehicleInputs AutoDriver::Grip(const VehicleController& car) {
    VehicleInputs in;
    float v = std::max(units::KmhToMs(car.speed), 0.0f);
    float ahead = std::clamp(v * tuning.lookAheadTime, tuning.lookAheadMin, tuning.lookAheadMax);
    in.steer = SteerToward(car, mPath.PointAt(mAlong + ahead));
    float error = PlannedSpeed(mAlong + v * 0.4f) - car.speed; // km/h
    in.throttle = Clamp01(0.25f + error * 0.08f);
    in.brake = Clamp01(-error * 0.1f);
    if (in.brake > 0.0f) in.throttle = 0.0f;
    if (std::abs(car.SlipAngle()) > 8.0f) in.throttle = std::min(in.throttle, 0.1f); // let a slide go
    // Just out of a drift, the power comes back gently.
    if (mMode == Mode::Grip && mModeTime < 1.5f) in.throttle = std::min(in.throttle, 0.3f + 0.45f * mModeTime);
    return in;
}

VehicleInputs AutoDriver::Drift(const VehicleController& car) {
    VehicleInputs in;
    glm::vec3 position = car.GetTransform().Position();
    // How far outside the line, and how much the travel points outward (metres, degrees).
    float outside = -mPath.LateralOffset(position, mAlong) * mTurnSide;
    float outward = -AngleTo(mPath.TangentAt(mAlong + 3.0f), mTravel) * mTurnSide;
    // The angle to hold: more when running wide, less when cutting in.
    float wanted = std::clamp(tuning.driftAngle + tuning.driftOffsetAngle * outside + tuning.driftHeadingAngle * outward,
                              tuning.driftAngleMin, tuning.driftAngleMax);
    // The drift angle the way of the turn (the tail out: +) and how fast it grows.
    float angle = -car.SlipAngle() * mTurnSide;
    float growth = -mSlipRate * mTurnSide;
    float shortBy = wanted - angle;
    float steer = tuning.driftSteerGain * shortBy - tuning.driftRateGain * growth;
    in.steer = mTurnSide * std::clamp(steer, -1.0f, 1.0f);
    // The throttle brings the tail out when the angle falls short, lets it back in when it
    // is too big, and keeps the drift's speed.
    in.throttle = std::clamp(0.7f + tuning.driftThrottleGain * shortBy + (DriftSpeed(mAlong + 5.0f) - car.speed) * 0.05f,
                             0.3f, 1.0f);
    // On keys the throttle is on or off: off when the angle runs past what is wanted.
    if (tuning.keys) in.throttle = shortBy < -tuning.keyAngleBand ? 0.0f : 1.0f;
    return in;
}

void AutoDriver::UpdateMode(const VehicleController& car) {
    auto enter = [this](Mode mode) {
        mMode = mode;
        mModeTime = 0.0f;
    };
    switch (mMode) {
    case Mode::Grip:
        // A drift starts only from a settled car: a car still swinging would go the wrong way.
        // One drift a corner: never start one while still on a curve.
        if (drift && car.speed > tuning.driftSpeedMin && mTravelled - mLastCornerEnd > 20.0f &&
            std::abs(car.SlipAngle()) < 6.0f && !CornerAhead(mAlong - 2.0f, mAlong + 2.0f) &&
            CornerAhead(mAlong + tuning.driftEntryDistance * 0.5f, mAlong + tuning.driftEntryDistance) &&
            CornerTime(mAlong + tuning.driftEntryDistance) >= tuning.driftMinCornerTime) {
            mTurnSide = mPath.CurvatureAt(mAlong + tuning.driftEntryDistance) >= 0.0f ? 1.0f : -1.0f;
            ++mDrifts;
            enter(Mode::Entry);
        }
        break;
    case Mode::Entry: {
        // The flick lasts until the tail is out the right way (at least flickTime); a car
        // that will not rotate is driven through the corner on grip instead.
        bool rotated = -car.SlipAngle() * mTurnSide > tuning.flickAngle;
        if (mModeTime >= tuning.flickTime && rotated) {
            enter(Mode::Drift);
            mInCorner = false;
        } else if (mModeTime >= tuning.flickTimeMax) {
            mLastCornerEnd = mTravelled;
            enter(Mode::Recover);
        }
        break;
    }
    case Mode::Drift: {
        if (CornerAhead(mAlong, mAlong + 1.0f)) mInCorner = true;
        // Abort a drift that went the wrong way, runs off the line or dies.
        float offset = mPath.LateralOffset(car.GetTransform().Position(), mAlong);
        bool wrongWay = car.SlipAngle() * mTurnSide > 10.0f && mModeTime > 0.3f;
        bool offLine = std::abs(offset) > tuning.driftAbortOffset;
        // Straighten up ahead of the corner's end: the slide takes a moment to come back.
        // A negative lead holds the slide that long past the end, onto the straight.
        float exit = car.speed / units::kKmhPerMs * tuning.driftExitLead;
        if (tuning.driftExitLead >= 0.0f) exit = std::max(exit, 4.0f);
        if ((mInCorner && !CornerAhead(mAlong + exit, mAlong + exit + 2.0f)) || car.speed < 20.0f ||
            std::abs(car.SlipAngle()) > 85.0f ||
            wrongWay || offLine || mModeTime > 12.0f) {
            mLastCornerEnd = mTravelled;
            enter(Mode::Recover);
        }
        break;
    }
    case Mode::Recover:
        if ((std::abs(car.SlipAngle()) < 5.0f && mModeTime > 0.3f) || mModeTime > 3.0f) enter(Mode::Grip);
        break;
    }
}

VehicleInputs AutoDriver::DriveInputs(const VehicleController& car, float step) {
    if (mPath.Empty()) return {};
    Track(car, step);
    mModeTime += step;
    UpdateMode(car);
    if (mMode == Mode::Grip) return Grip(car);
    VehicleInputs in = SlideInputs(car);
    return tuning.keys ? Keys(in) : in;
}

VehicleInputs AutoDriver::SlideInputs(const VehicleController& car) {
    switch (mMode) {
    case Mode::Entry: {
        // The flick: handbrake and full steering into the corner.
        VehicleInputs in;
        in.handbrake = 1.0f;
        in.steer = mTurnSide * tuning.flickSteer;
        in.throttle = 0.4f;
        return in;
    }
    case Mode::Drift: return Drift(car);
    case Mode::Recover: {
        // Aim down the path; the counter-steer assist straightens the car.
        VehicleInputs in = Grip(car);
        in.throttle = std::min(in.throttle, 0.1f);
        in.brake = 0.0f;
        return in;
    }
    case Mode::Grip: break;
    }
    return Grip(car);
}

VehicleInputs AutoDriver::Keys(VehicleInputs in) const {
    auto key = [](float value, float threshold) { return value >= threshold ? 1.0f : 0.0f; };
    in.throttle = key(in.throttle, tuning.keyThrottle);
    in.brake = key(in.brake, 0.5f);
    in.handbrake = key(in.handbrake, 0.5f);
    in.nitro = key(in.nitro, 0.5f);
    in.steer = std::abs(in.steer) > tuning.keySteer ? (in.steer > 0.0f ? 1.0f : -1.0f) : 0.0f;
    return in;
}

} // namespace vornask
