#include "platform/vehicle/HandlingPad.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Units.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/SlideCatcher.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleDriver.h"

namespace vornask {
namespace {

constexpr float kStep = 0.02f;          // seconds: one frame runs one fixed step
constexpr float kPadSize = 10000.0f;    // metres, the pad's side
constexpr float kSettleTime = 1.5f;     // seconds on the wheels before a manoeuvre
constexpr float kScoreAngle = 30.0f;    // degrees: a slide past this scores
constexpr float kScoreSpeed = 20.0f;    // km/h: at this speed or more
constexpr float kSpinAngle = 120.0f;    // degrees: past this the car has spun
constexpr float kFlickSpeed = 60.0f;    // km/h a drift's flick starts from
constexpr float kFlick = 0.4f;          // seconds of handbrake and full steering right

// Drives with a script.
class PadDriver : public VehicleDriver {
public:
    HandlingPad::Script script;
    float time = 0.0f; // seconds since the script started

    VehicleInputs DriveInputs(const VehicleController& car, float step) override {
        VehicleInputs in = script ? script(car, time) : VehicleInputs{};
        time += step;
        return in;
    }
};

// Holds a speed with the throttle (and the brake when far above it).
struct SpeedHold {
    float integral = 0.0f;
    VehicleInputs operator()(const VehicleController& car, float target) {
        float error = target - car.speed; // km/h
        integral = std::clamp(integral + error * kStep * 0.05f, -0.3f, 0.6f);
        VehicleInputs in;
        in.throttle = std::clamp(0.15f + 0.08f * error + integral, 0.0f, 1.0f);
        if (error < -8.0f) in.brake = std::clamp(-error * 0.05f, 0.0f, 1.0f);
        return in;
    }
};

// Least-squares slope through the origin of y against x.
float SlopeThroughOrigin(const std::vector<float>& x, const std::vector<float>& y) {
    double xx = 0.0, xy = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        xx += double(x[i]) * x[i];
        xy += double(x[i]) * y[i];
    }
    return xx > 1e-9 ? static_cast<float>(xy / xx) : 0.0f;
}

// The flick that starts a drift: handbrake on, full steering right.
VehicleInputs FlickInputs() {
    VehicleInputs in;
    in.steer = 1.0f;
    in.handbrake = 1.0f;
    return in;
}

} // namespace

// One car on a fresh pad in its own engine.
class HandlingPad::Run {
public:
    Run(const CarBlueprint& blueprint, const HandlingPadSettings& settings) {
        GameObject& ground = mEngine.CreateObject("Pad");
        ground.GetTransform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
        ground.AddComponent<BoxCollider>(glm::vec3(kPadSize, 1.0f, kPadSize));
        // Start near one edge heading across the pad, so a run to top speed stays on it.
        mCar = CarBuilder::Spawn(mEngine, blueprint, glm::vec3(0.0f, 0.75f, -0.45f * kPadSize));
        mCar.controller->SetDriver(&mDriver);
        if (settings.prepare) settings.prepare(*mCar.controller);
        mDriver.script = [](const VehicleController&, float) { return VehicleInputs{}; };
        for (float t = 0.0f; t < kSettleTime; t += kStep) Step();
    }

    VehicleController& Car() { return *mCar.controller; }
    const CarParts& Parts() const { return mCar; }
    float Time() const { return mDriver.time; }
    void Drive(Script script) {
        mDriver.script = std::move(script);
        mDriver.time = 0.0f;
    }
    void Step() { mEngine.Frame(kStep); }
    // Steps until done() or the time runs out; false on the time running out.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds) {
        for (float t = 0.0f; t < maxSeconds; t += kStep) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // Full throttle straight ahead up to a speed (km/h).
    bool SpeedUpTo(float kmh) {
        Drive([](const VehicleController&, float) {
            VehicleInputs in;
            in.throttle = 1.0f;
            return in;
        });
        return StepUntil([&] { return Car().speed >= kmh; }, 60.0f);
    }
    // Wheel loads (N) of the car's left and right wheels.
    void SideLoads(float& left, float& right) const {
        left = mCar.wheels[0]->load + mCar.wheels[2]->load;
        right = mCar.wheels[1]->load + mCar.wheels[3]->load;
    }

private:
    PadDriver mDriver; // outlives the engine's car, which points at it
    Engine mEngine;
    CarParts mCar;
};

HandlingPad::HandlingPad(CarBlueprint blueprint, HandlingPadSettings settings)
    : mBlueprint(std::move(blueprint)), mSettings(std::move(settings)) {}

HandlingReport HandlingPad::Measure() const {
    HandlingReport report;
    report.name = mBlueprint.name;
    report.mass = mBlueprint.mass;
    report.wheelbase = mBlueprint.wheelbase;
    const VehicleTuning& tuning = mBlueprint.tuning;
    for (float rpm = tuning.idleRpm; rpm <= tuning.maxRpm; rpm += 50.0f)
        report.peakPower = std::max(report.peakPower, Drivetrain::TorqueAt(tuning.torqueCurve, rpm) * rpm * units::kRadPerSecondPerRpm / 1000.0f);
    report.launch = Launch();
    report.braking = Braking();
    for (float speed : mSettings.corneringSpeeds) report.cornering.push_back(Cornering(speed));
    report.weight = WeightShift();
    report.powerSlide = PowerSlide(&report.powerSlideGear);
    report.powerSlideSpeed = PowerSlideSpeed();
    for (float throttle : mSettings.throttles)
        for (float steer : mSettings.steers)
            report.driftMap.push_back(Drift(throttle, steer, report.driftMap.empty() ? &report.flickYawRate : nullptr));
    if (mSettings.catchGain > 0.0f)
        for (float throttle : mSettings.throttles)
            for (float steer : mSettings.steers)
                if (steer < 0.0f) report.caughtMap.push_back(CaughtDrift(throttle, steer));
    return report;
}

LaunchResult HandlingPad::Launch() const {
    Run run(mBlueprint, mSettings);
    LaunchResult result;
    result.gears = static_cast<int>(mBlueprint.tuning.gearRatios.size());
    std::vector<float> speeds; // km/h, one a step
    run.Drive([](const VehicleController&, float) {
        VehicleInputs in;
        in.throttle = 1.0f;
        return in;
    });
    // Until the speed gains less than half a km/h in 10 s (or 150 s pass).
    const std::size_t window = static_cast<std::size_t>(10.0f / kStep);
    while (speeds.size() < static_cast<std::size_t>(150.0f / kStep)) {
        run.Step();
        speeds.push_back(run.Car().speed);
        if (result.zeroToHundred < 0.0f && speeds.back() >= 100.0f) result.zeroToHundred = run.Time();
        if (speeds.size() > window && speeds.back() - speeds[speeds.size() - 1 - window] < 0.5f) break;
    }
    result.topSpeed = *std::max_element(speeds.begin(), speeds.end());
    result.topGear = run.Car().CurrentGear();
    // Acceleration over the second after the speed first passes a share of the top.
    auto accelerationAt = [&](float share, float* time) {
        const std::size_t second = static_cast<std::size_t>(1.0f / kStep);
        for (std::size_t i = 0; i < speeds.size(); ++i)
            if (speeds[i] >= share * result.topSpeed) {
                if (time) *time = (i + 1) * kStep;
                std::size_t j = std::min(i + second, speeds.size() - 1);
                return j > i ? units::KmhToMs(speeds[j] - speeds[i]) / ((j - i) * kStep) : 0.0f;
            }
        return 0.0f;
    };
    result.accelAt95 = accelerationAt(0.95f, nullptr);
    result.accelAt99 = accelerationAt(0.99f, nullptr);
    accelerationAt(0.97f, &result.zeroToTop);
    return result;
}

BrakingResult HandlingPad::Braking() const {
    Run run(mBlueprint, mSettings);
    BrakingResult result;
    if (!run.SpeedUpTo(104.0f)) return result;
    // Cruise at 100 km/h for 3 s: the pitch to measure the dive against.
    SpeedHold hold;
    float cruisePitch = 0.0f;
    int samples = 0;
    run.Drive([&](const VehicleController& car, float) { return hold(car, 100.0f); });
    run.StepUntil([&] {
        if (run.Time() > 2.5f) cruisePitch += run.Car().pitch, ++samples;
        return run.Time() >= 3.0f;
    }, 4.0f);
    cruisePitch /= std::max(samples, 1);
    const float startSpeed = run.Car().speed;
    const glm::vec3 start = run.Car().position;
    run.Drive([](const VehicleController&, float) {
        VehicleInputs in;
        in.brake = 1.0f;
        return in;
    });
    run.StepUntil([&] {
        result.dive = std::max(result.dive, cruisePitch - run.Car().pitch);
        return run.Car().ForwardSpeed() < 0.3f;
    }, 20.0f);
    glm::vec3 moved = run.Car().position - start;
    moved.y = 0.0f;
    // Scaled to exactly 100 km/h (distance goes with the square of the speed).
    const float scale = (100.0f / std::max(startSpeed, 1.0f)) * (100.0f / std::max(startSpeed, 1.0f));
    result.distance = glm::length(moved) * scale;
    const float v = units::KmhToMs(100.0f);
    result.deceleration = result.distance > 0.0f ? v * v / (2.0f * result.distance) / 9.81f : 0.0f;
    return result;
}

CorneringResult HandlingPad::Cornering(float speedKmh) const {
    Run run(mBlueprint, mSettings);
    CorneringResult result;
    result.speed = speedKmh;
    if (!run.SpeedUpTo(speedKmh)) return result;
    constexpr float kSweep = 10.0f; // seconds from centre to full lock
    constexpr float kHoldFull = 2.0f;
    SpeedHold hold;
    run.Drive([&](const VehicleController& car, float time) {
        VehicleInputs in = hold(car, speedKmh);
        in.steer = std::clamp(time / kSweep, 0.0f, 1.0f);
        return in;
    });
    std::vector<float> g, roll, transfer;
    float smoothG = 0.0f, fullLockSum = 0.0f;
    int fullLockSamples = 0;
    while (run.Time() < kSweep + kHoldFull) {
        run.Step();
        const VehicleController& car = run.Car();
        smoothG += (car.lateralG - smoothG) * 0.1f; // about 0.2 s
        if (std::abs(car.SlipAngle()) > 60.0f) {
            result.spun = true;
            break;
        }
        float steer = std::clamp(run.Time() / kSweep, 0.0f, 1.0f);
        float lateral = std::abs(smoothG);
        if (lateral > result.peakG) {
            result.peakG = lateral;
            result.peakSteer = steer;
        }
        if (run.Time() > kSweep + 1.0f) fullLockSum += lateral, ++fullLockSamples;
        float left, right;
        run.SideLoads(left, right);
        // Turning right: the left wheels are the outer ones.
        if (lateral > 0.15f && left + right > 0.0f && steer < 1.0f) {
            g.push_back(lateral);
            roll.push_back(std::abs(car.roll));
            transfer.push_back((left - right) / (left + right));
        }
    }
    result.fullLockG = fullLockSamples ? fullLockSum / fullLockSamples : 0.0f;
    result.rollAt09 = SlopeThroughOrigin(g, roll) * 0.9f;
    result.transferAt09 = SlopeThroughOrigin(g, transfer) * 0.9f;
    return result;
}

WeightShiftResult HandlingPad::WeightShift() const {
    constexpr float kSpeed = 70.0f;   // km/h
    constexpr float kSteer = 0.35f;
    constexpr float kSettle = 3.0f;   // seconds on the circle
    WeightShiftResult result;
    // The path's curvature against the circle's, and the slip angle gained (degrees), at a
    // moment after the change.
    auto measure = [&](bool brake, float after, float& curvature, float& slip) {
        Run run(mBlueprint, mSettings);
        if (!run.SpeedUpTo(kSpeed)) return false;
        SpeedHold hold;
        run.Drive([&](const VehicleController& car, float time) {
            VehicleInputs in = hold(car, kSpeed);
            in.steer = kSteer;
            if (time > kSettle) {
                in.throttle = 0.0f;
                in.brake = brake ? 0.33f : 0.0f;
            }
            return in;
        });
        float smoothG = 0.0f, smoothSlip = 0.0f;
        float before[2] = {0.0f, 0.0f};
        while (run.Time() < kSettle + after) {
            run.Step();
            const VehicleController& car = run.Car();
            smoothG += (car.lateralG - smoothG) * 0.2f;
            smoothSlip += (std::abs(car.SlipAngle()) - smoothSlip) * 0.2f;
            if (run.Time() <= kSettle) {
                float v = std::max(units::KmhToMs(car.speed), 1.0f);
                before[0] = smoothG * 9.81f / (v * v);
                before[1] = smoothSlip;
            }
        }
        float v = std::max(units::KmhToMs(run.Car().speed), 1.0f);
        curvature = before[0] != 0.0f ? smoothG * 9.81f / (v * v) / before[0] : 1.0f;
        slip = smoothSlip - before[1];
        return true;
    };
    float curvature = 1.0f, slip = 0.0f;
    if (measure(false, 1.0f, curvature, slip)) result.liftOff = curvature - 1.0f;
    if (measure(true, 0.5f, curvature, slip)) result.trailBrake = slip;
    return result;
}

float HandlingPad::PowerSlideSpeed() const {
    // Second gear at 60 % of the redline (or first, for a one-speed car).
    const VehicleTuning& t = mBlueprint.tuning;
    if (t.gearRatios.empty()) return 50.0f;
    float ratio = t.gearRatios[std::min<std::size_t>(1, t.gearRatios.size() - 1)] * t.finalDrive;
    float wheelSpin = 0.6f * t.maxRpm * units::kRadPerSecondPerRpm / ratio; // rad/s
    return std::clamp(units::MsToKmh(wheelSpin * mBlueprint.wheelRadius), 30.0f, 90.0f);
}

float HandlingPad::PowerSlide(int* gear) const {
    Run run(mBlueprint, mSettings);
    const float circle = PowerSlideSpeed();
    if (!run.SpeedUpTo(circle)) return 0.0f;
    SpeedHold hold;
    run.Drive([&](const VehicleController& car, float time) {
        VehicleInputs in = hold(car, circle);
        in.steer = 0.5f;
        if (time > 3.0f) in.throttle = 1.0f, in.brake = 0.0f;
        return in;
    });
    float worst = 0.0f;
    int inGear = 0;
    run.StepUntil([&] {
        if (run.Time() > 3.0f) {
            if (inGear == 0) inGear = run.Car().CurrentGear();
            worst = std::max(worst, std::abs(run.Car().SlipAngle()));
        }
        return run.Time() >= 6.0f;
    }, 7.0f);
    if (gear) *gear = inGear;
    return worst;
}

DriftCell HandlingPad::Drift(float throttle, float steer, float* flickYawRate) const {
    return DriftWith(throttle, steer, 0.0f, flickYawRate);
}

DriftCell HandlingPad::CaughtDrift(float throttle, float steer) const {
    return DriftWith(throttle, steer, mSettings.catchGain, nullptr);
}

DriftCell HandlingPad::DriftWith(float throttle, float steer, float catchGain, float* flickYawRate) const {
    Run run(mBlueprint, mSettings);
    DriftCell cell;
    cell.throttle = throttle;
    cell.steer = steer;
    if (!run.SpeedUpTo(kFlickSpeed)) return cell;
    constexpr float kHold = 6.0f;   // seconds of the held inputs
    SlideCatcherSettings hands;
    hands.share = -steer;
    hands.rateGain = catchGain;
    hands.reaction = mSettings.catchReaction;
    hands.steerLock = run.Car().tuning.steerLock;
    SlideCatcher catcher(hands);
    run.Drive([&](const VehicleController& car, float time) {
        if (time < kFlick) return FlickInputs();
        VehicleInputs in;
        in.throttle = throttle;
        in.steer = steer; // into the right-hand turn is +
        // Countering, the driver points the front wheels that share of the way along the
        // travel, so the lock eases off as the slide straightens and follows the car
        // if it swings the other way (a fixed lock held on would flick it over); with
        // a catch gain the hands also lead the slide by its slip rate.
        if (steer < 0.0f) {
            in.steer = catcher.Steer(car.SlipAngle(), car.speed, kStep);
            if (mSettings.observeCatch) mSettings.observeCatch(catcher.SlipRate(), catcher.Correction());
        }
        return in;
    });
    float stretch = 0.0f, angleSum = 0.0f, fastest = 0.0f;
    int angleSamples = 0;
    std::vector<float> lastSecond; // degrees, the slip angle over the last second
    float catchSum = 0.0f;
    int catchSamples = 0;
    while (run.Time() < kFlick + kHold) {
        run.Step();
        const VehicleController& car = run.Car();
        const float after = run.Time() - kFlick;
        const float angle = std::abs(car.SlipAngle());
        if (mSettings.observe) mSettings.observe(car, after);
        if (after < 1.0f) fastest = std::max(fastest, std::abs(car.yawRate));
        if (after < 0.0f) continue;
        if (angle > kSpinAngle && cell.spunAt < 0.0f) cell.spunAt = after;
        bool scoring = angle > kScoreAngle && angle < 180.0f && car.speed >= kScoreSpeed && cell.spunAt < 0.0f;
        stretch = scoring ? stretch + kStep : 0.0f;
        cell.held = std::max(cell.held, stretch);
        if (after >= 1.5f && cell.spunAt < 0.0f) angleSum += angle, ++angleSamples;
        if (after >= kHold - 1.0f) {
            lastSecond.push_back(angle);
            if (steer < 0.0f) catchSum += catcher.Correction(), ++catchSamples;
        }
    }
    if (!lastSecond.empty()) {
        auto [low, high] = std::minmax_element(lastSecond.begin(), lastSecond.end());
        cell.swing = *high - *low;
        float sum = 0.0f;
        for (float a : lastSecond) sum += a;
        cell.lastAngle = sum / lastSecond.size();
    }
    cell.angle = angleSamples ? angleSum / angleSamples : 0.0f;
    cell.endSpeed = run.Car().speed;
    if (catchSamples) cell.lastCatch = catchSum / catchSamples;
    if (flickYawRate) *flickYawRate = fastest;
    return cell;
}

AngleHoldCell HandlingPad::HoldAngle(float throttle, float target) const {
    Run run(mBlueprint, mSettings);
    AngleHoldCell cell;
    cell.throttle = throttle;
    cell.target = target;
    if (!run.SpeedUpTo(kFlickSpeed)) return cell;
    constexpr float kWindow = 3.0f;     // seconds at the end the target must be held
    constexpr float kEntry = 20.0f;     // degrees the driver first holds when it walks the angle up
    constexpr float kWalkFrom = 0.5f;   // seconds after the flick it starts walking
    // Walked up, the target reaches its own angle after this (seconds after the flick).
    const float walk = mSettings.holdWalk > 0.0f ? std::max(target - kEntry, 0.0f) / mSettings.holdWalk : 0.0f;
    const float kRun = std::max(2.0f, kWalkFrom + walk + 1.5f) + kWindow; // seconds after the flick
    constexpr float kMinSpeed = 15.0f;  // km/h: slower is no longer a drift
    AngleHolderSettings hands = mSettings.holdHands;
    hands.target = target;
    hands.steerLock = run.Car().tuning.steerLock;
    hands.start = 1.0f; // where the flick leaves them
    AngleHolder holder(hands);
    bool lifted = false; // after the window of a held target: off the throttle, still holding
    // The slide goes right, so the car's slip angle is negative in it (the wheels point
    // along the travel at steer = slip / lock); the holder works on the slide's angle, +.
    run.Drive([&](const VehicleController& car, float time) {
        if (time < kFlick) return FlickInputs();
        VehicleInputs in;
        in.throttle = lifted ? 0.0f : throttle;
        if (mSettings.holdWalk > 0.0f) {
            const float walked = kEntry + mSettings.holdWalk * std::max(time - kFlick - kWalkFrom, 0.0f);
            holder.SetTarget(std::min(target, walked));
        }
        in.steer = holder.Steer(-car.SlipAngle(), car.speed, kStep);
        return in;
    });
    bool spun = false, inBand = true, slow = false;
    float low = 1e9f, high = -1e9f, angleSum = 0.0f, steerSum = 0.0f, pinnedSteps = 0.0f;
    int samples = 0;
    while (run.Time() < kFlick + kRun) {
        run.Step();
        const VehicleController& car = run.Car();
        const float after = run.Time() - kFlick;
        if (mSettings.observe) mSettings.observe(car, after);
        if (after < 0.0f) continue;
        const float angle = -car.SlipAngle();
        if (std::abs(angle) > kSpinAngle) spun = true;
        const bool near = std::abs(angle - target) <= AngleHoldCell::kHoldBand;
        if (near && cell.reachedAt < 0.0f) cell.reachedAt = after;
        if (after < kRun - kWindow) continue;
        inBand = inBand && near;
        slow = slow || car.speed < kMinSpeed;
        low = std::min(low, angle), high = std::max(high, angle);
        angleSum += angle, steerSum += holder.Input(), ++samples;
        if (holder.Pinned()) pinnedSteps += 1.0f;
    }
    cell.endSpeed = run.Car().speed;
    if (samples > 0) {
        cell.angle = angleSum / samples;
        cell.swing = high - low;
        cell.steer = steerSum / samples;
        cell.pinned = pinnedSteps / samples;
    }
    using Outcome = AngleHoldCell::Outcome;
    if (spun) cell.outcome = Outcome::Spun;
    else if (samples > 0 && inBand && !slow && cell.pinned < 0.1f) cell.outcome = Outcome::Held;
    // Past the target with the hands at the lock: more than full counter-steer could catch.
    else if (cell.angle > target && cell.pinned >= 0.1f) cell.outcome = Outcome::Spun;
    // Short of it with the wheels no longer countering: the car straightens on its own.
    else if (cell.angle < target - AngleHoldCell::kHoldBand && cell.steer >= 0.0f) cell.outcome = Outcome::Straightened;
    else if (cell.angle < target - AngleHoldCell::kHoldBand && slow) cell.outcome = Outcome::Straightened;
    else cell.outcome = Outcome::Wandered;
    if (!cell.Held()) return cell;
    // Lifting off with the hands still holding: how long the angle stays in the band.
    constexpr float kLiftRun = 3.0f; // seconds
    lifted = true;
    cell.liftHold = 0.0f;
    while (cell.liftHold < kLiftRun) {
        run.Step();
        const float angle = -run.Car().SlipAngle();
        if (std::abs(angle - target) > AngleHoldCell::kHoldBand || run.Car().speed < kMinSpeed) break;
        cell.liftHold += kStep;
    }
    return cell;
}

std::vector<AngleHoldCell> HandlingPad::HoldMap() const {
    std::vector<AngleHoldCell> map;
    for (float throttle : mSettings.throttles)
        for (float target : mSettings.holdTargets) map.push_back(HoldAngle(throttle, target));
    return map;
}

} // namespace vornask
