// The handling pad measures what it says: the reference car's launch, braking and
// cornering land where a road car of its kind does, a change to the car moves the
// figure that depends on it the right way, and a flick gives a slide the map reads.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/vehicle/HandlingPad.h"
#include "platform/vehicle/VehicleController.h"

namespace vornask::test {
namespace {

TEST(HandlingPad, TheReferenceCarsLaunchAndBrakingArePlausible) {
    HandlingPad pad(CarBlueprint::TestCar());
    LaunchResult launch = pad.Launch();
    EXPECT_GT(launch.zeroToHundred, 3.0f);
    EXPECT_LT(launch.zeroToHundred, 12.0f);
    EXPECT_NEAR(launch.topSpeed, CarBlueprint::TestCar().maxspeed, CarBlueprint::TestCar().maxspeed * 0.05f);
    EXPECT_GT(launch.zeroToTop, launch.zeroToHundred);
    EXPECT_GE(launch.topGear, 1);
    EXPECT_EQ(launch.gears, static_cast<int>(CarBlueprint::TestCar().tuning.gearRatios.size()));
    BrakingResult braking = pad.Braking();
    EXPECT_GT(braking.distance, 30.0f); // road tyres: about 0.8 to 1.2 g
    EXPECT_LT(braking.distance, 50.0f);
    EXPECT_NEAR(braking.deceleration, 39.33f / braking.distance, 0.01f); // (100 km/h)² / 2 / g / distance
    EXPECT_GT(braking.dive, 0.0f);                                       // the nose goes down, not up
}

// A car whose centre of mass sits higher leans more and moves more load to the outer
// wheels at the same lateral g; the grip it reaches stays that of its tyres.
TEST(HandlingPad, AHigherCentreOfMassShowsAsMoreRollAndLoadTransfer) {
    CarBlueprint low = CarBlueprint::TestCar();
    CarBlueprint high = low;
    high.centreOfMass.y += 0.25f;
    CorneringResult a = HandlingPad(low).Cornering(60.0f);
    CorneringResult b = HandlingPad(high).Cornering(60.0f);
    EXPECT_GT(a.peakG, 0.6f);
    EXPECT_LT(a.peakG, 1.3f);
    EXPECT_GT(a.peakSteer, 0.0f);
    EXPECT_GT(a.rollAt09, 0.0f);
    EXPECT_GT(a.transferAt09, 0.0f);
    EXPECT_GT(b.rollAt09, a.rollAt09 * 1.3f);
    EXPECT_GT(b.transferAt09, a.transferAt09 * 1.3f);
}

TEST(HandlingPad, AFlickIntoAHeldSlideIsReadAsAnAngleAndATime) {
    HandlingPad pad(CarBlueprint::TestCar());
    float yawRate = 0.0f;
    DriftCell slide = pad.Drift(1.0f, 0.0f, &yawRate);
    EXPECT_GT(yawRate, 30.0f); // degrees a second
    EXPECT_GT(slide.angle, 20.0f);
    EXPECT_GT(slide.held, 1.0f);
    EXPECT_LE(slide.held, 6.0f);
    DriftCell coast = pad.Drift(0.0f, -1.0f); // off the throttle, countering: it straightens
    EXPECT_LT(coast.angle, slide.angle);
    EXPECT_LT(coast.held, slide.held);
}

// The car's tyres take the blueprint's wheelspin weight: counted less in the force's
// direction, the spinning rear keeps more cornering grip, and a half counter-steered slide
// on 0.6 throttle that spins with the plain ellipse (no assist) is held instead.
TEST(HandlingPad, AWheelspinCountedLessInTheTyresDirectionKeepsTheSlideFromSpinning) {
    HandlingPadSettings settings;
    settings.prepare = [](VehicleController& car) { car.assist = DriftAssist::Off; };
    CarBlueprint plain = CarBlueprint::TestCar();
    CarBlueprint weighted = plain;
    weighted.driveSlipWeight = 0.5f;
    DriftCell spun = HandlingPad(plain, settings).Drift(0.6f, -0.5f);
    DriftCell held = HandlingPad(weighted, settings).Drift(0.6f, -0.5f);
    EXPECT_GE(spun.spunAt, 0.0f);
    EXPECT_LT(held.spunAt, 0.0f);
    EXPECT_GT(held.angle, 20.0f);
    EXPECT_GT(held.held, 1.0f);
}

// Where a slide's power goes at Off: floored, the spinning rear's force reaches the body
// (the limiter cuts only a step at a time and the engine gives its power), so the slide
// keeps its speed over its first second while the angle still grows; on a quarter of the
// power (half throttle) the tyres' sliding takes it all and the slide slows.
TEST(HandlingPad, AFlooredSlideKeepsItsSpeedAndAHalfThrottleOneSlows) {
    struct Sample {
        float speed = 0.0f; // km/h
        float slip = 0.0f;  // degrees
    };
    auto drive = [](float throttle, Sample& early, Sample& late) {
        HandlingPadSettings settings;
        settings.prepare = [](VehicleController& car) { car.assist = DriftAssist::Off; };
        settings.observe = [&](const VehicleController& car, float t) {
            if (t >= 0.3f && early.speed == 0.0f) early = {car.speed, std::abs(car.SlipAngle())};
            if (t >= 1.2f && late.speed == 0.0f) late = {car.speed, std::abs(car.SlipAngle())};
        };
        HandlingPad(CarBlueprint::TestCar(), settings).Drift(throttle, -0.5f);
    };
    Sample floorEarly, floorLate, halfEarly, halfLate;
    drive(1.0f, floorEarly, floorLate);
    drive(0.5f, halfEarly, halfLate);
    ASSERT_GT(floorEarly.speed, 30.0f);
    EXPECT_GE(floorLate.speed, floorEarly.speed); // keeps or gains
    EXPECT_GT(floorLate.slip, floorEarly.slip + 10.0f);
    EXPECT_LT(halfLate.speed, 0.95f * halfEarly.speed);
}

TEST(HandlingPad, APreparedCarIsTheOneMeasured) {
    HandlingPadSettings settings;
    settings.prepare = [](VehicleController& car) { car.maxspeed = 90.0f; };
    LaunchResult launch = HandlingPad(CarBlueprint::TestCar(), settings).Launch();
    EXPECT_NEAR(launch.topSpeed, 90.0f, 5.0f);
}

} // namespace
} // namespace vornask::test

namespace vornask::test {
namespace {

// The load moving forward takes grip from the rear: mid-corner, lifting tightens the line
// and a touch of brake turns the car in (no assists to smooth it).
TEST(HandlingPad, LiftingOrBrakingMidCornerTurnsTheCarIn) {
    HandlingPadSettings settings;
    settings.prepare = [](VehicleController& car) { car.assist = DriftAssist::Off; };
    WeightShiftResult shift = HandlingPad(CarBlueprint::TestCar(), settings).WeightShift();
    EXPECT_GT(shift.liftOff, 0.1f);
    EXPECT_GT(shift.trailBrake, 1.0f);
}

} // namespace
} // namespace vornask::test

namespace vornask::test {
namespace {

// With the assist at Low the throttle sets the drift: held into the turn, more throttle
// holds a bigger angle all the way up, and braking mid-corner still turns the car in (the
// damping leaves alone what the driver asks for).
TEST(HandlingPad, AtLowMoreThrottleHoldsMoreAngleAndTrailBrakingTurnsIn) {
    HandlingPadSettings settings;
    settings.prepare = [](VehicleController& car) { car.assist = DriftAssist::Low; };
    HandlingPad pad(CarBlueprint::TestCar(), settings);
    float last = 0.0f;
    for (float throttle : {0.3f, 0.5f, 0.7f, 1.0f}) {
        DriftCell cell = pad.Drift(throttle, 0.5f);
        EXPECT_LT(cell.spunAt, 0.0f) << throttle;
        EXPECT_GT(cell.angle, last + 2.0f) << throttle;
        last = cell.angle;
    }
    EXPECT_GT(pad.WeightShift().trailBrake, 1.0f);
}

// At High the push along the travel keeps a full-throttle drift from dying of scrub but
// never speeds it up past the speed it was caught at; without it the same slide slows far
// more. More throttle still holds at least as much angle (keys give 0 or 1, a part pedal
// must not out-drift a full one).
TEST(HandlingPad, AtHighThePushKeepsTheCaughtSpeedAndMoreThrottleHoldsNoLessAngle) {
    struct Run {
        float caught = -1.0f; // km/h when the drift was first held
        float fastest = 0.0f; // km/h, the most after that
        DriftCell cell;
    };
    auto drive = [](float thrust, float throttle) {
        Run run;
        HandlingPadSettings settings;
        settings.prepare = [thrust](VehicleController& car) {
            car.assist = DriftAssist::High;
            if (thrust >= 0.0f) car.tuning.assistHigh.driftThrust = thrust;
        };
        settings.observe = [&run](const VehicleController& car, float) {
            if (run.caught < 0.0f && car.Phase() == DriftPhase::Held) run.caught = car.speed;
            if (run.caught >= 0.0f) run.fastest = std::max(run.fastest, car.speed);
        };
        run.cell = HandlingPad(CarBlueprint::TestCar(), settings).Drift(throttle, 0.0f);
        return run;
    };
    Run pushed = drive(-1.0f, 1.0f), bare = drive(0.0f, 1.0f);
    ASSERT_GT(pushed.caught, 20.0f);
    EXPECT_LT(pushed.cell.spunAt, 0.0f);
    EXPECT_LE(pushed.fastest, pushed.caught + 5.0f); // the engine may add a little; 6 s of the push would add 40 km/h
    EXPECT_GT(pushed.cell.endSpeed, bare.cell.endSpeed + 5.0f);
    EXPECT_GT(pushed.cell.held, bare.cell.held);
    float last = 0.0f;
    for (float throttle : {0.5f, 0.7f, 1.0f}) {
        DriftCell cell = drive(-1.0f, throttle).cell;
        EXPECT_LT(cell.spunAt, 0.0f) << throttle;
        EXPECT_GE(cell.angle, last - 1.0f) << throttle;
        last = cell.angle;
    }
}

} // namespace
} // namespace vornask::test

namespace vornask::test {
namespace {

// The drift map's driver counters with the slide: the lock eases off as the slip falls,
// so a car that straightens is not flicked into a slide the other way by a lock held on
// (no assist at Off to catch it), and more throttle still holds more angle.
TEST(HandlingPad, ACounterSteeredCellEasesTheLockAsTheSlideStraightens) {
    HandlingPadSettings settings;
    settings.prepare = [](VehicleController& car) { car.assist = DriftAssist::Off; };
    float widest = 0.0f, otherWay = 0.0f, heldLock = 0.0f;
    settings.observe = [&](const VehicleController& car, float after) {
        if (after < 0.3f) return;
        widest = std::max(widest, -car.SlipAngle());
        otherWay = std::max(otherWay, car.SlipAngle());
        if (std::abs(car.SlipAngle()) < 3.0f) heldLock = std::max(heldLock, std::abs(car.Inputs().steer));
    };
    HandlingPad pad(CarBlueprint::TestCar(), settings);
    DriftCell straightened = pad.Drift(0.0f, -1.0f);
    EXPECT_GT(widest, 10.0f);    // it was sliding right (negative slip) after the flick
    EXPECT_LT(otherWay, 8.0f);   // and never swung over into a left-hand slide
    EXPECT_LT(heldLock, 0.15f);  // with the car straight the wheels are near the centre
    EXPECT_LT(straightened.spunAt, 0.0f);
    settings.observe = nullptr;
    HandlingPad quiet(CarBlueprint::TestCar(), settings);
    EXPECT_GT(quiet.Drift(0.5f, -0.5f).angle, quiet.Drift(0.3f, -0.5f).angle + 5.0f);
}

} // namespace
} // namespace vornask::test

namespace vornask::test {
namespace {

// The caught drift map: the catch holds no angle of its own, so two throttles still give
// two different angles, and without a gain the caught cell is the fixed-input one.
TEST(HandlingPad, TheSlipRateCatchLeavesTheAngleToTheThrottle) {
    HandlingPadSettings settings;
    settings.prepare = [](VehicleController& car) { car.assist = DriftAssist::Off; };
    settings.catchGain = 0.3f;
    CarBlueprint car = CarBlueprint::TestCar();
    car.driveSlipWeight = 0.5f;
    float largest = 0.0f; // the catch's largest share of the steering
    settings.observeCatch = [&](float, float correction) { largest = std::max(largest, std::abs(correction)); };
    HandlingPad pad(car, settings);
    DriftCell low = pad.CaughtDrift(0.4f, -0.5f);
    DriftCell high = pad.CaughtDrift(0.8f, -0.5f);
    EXPECT_GT(high.angle, low.angle + 5.0f);
    EXPECT_GT(largest, 0.01f); // it did catch
    settings.catchGain = 0.0f;
    HandlingPad fixedPad(car, settings);
    DriftCell fixed = fixedPad.Drift(0.6f, -0.5f);
    DriftCell caught = fixedPad.CaughtDrift(0.6f, -0.5f);
    EXPECT_EQ(fixed.angle, caught.angle);
    EXPECT_EQ(fixed.held, caught.held);
}

} // namespace
} // namespace vornask::test

namespace vornask::test {
namespace {

// The angle-hold driver at Off: on the throttle a reachable target is held with
// counter-steer inside the lock; a target past the lock spins the car with the hands at
// full lock and is not held; off the throttle the car straightens whatever the target.
TEST(HandlingPad, TheAngleHoldDriverHoldsAReachableTargetAndNotOnePastTheLock) {
    HandlingPadSettings settings;
    settings.prepare = [](VehicleController& car) { car.assist = DriftAssist::Off; };
    HandlingPad pad(CarBlueprint::TestCar(), settings);
    const AngleHoldCell held = pad.HoldAngle(0.8f, 20.0f);
    EXPECT_TRUE(held.Held());
    EXPECT_NEAR(held.angle, 20.0f, AngleHoldCell::kHoldBand);
    EXPECT_LT(held.steer, -0.05f); // counter-steering
    EXPECT_GT(held.steer, -0.95f); // inside the lock
    EXPECT_LT(held.pinned, 0.1f);
    EXPECT_GE(held.reachedAt, 0.0f);
    const AngleHoldCell past = pad.HoldAngle(0.8f, CarBlueprint::TestCar().tuning.steerLock + 30.0f);
    EXPECT_FALSE(past.Held());
    EXPECT_EQ(past.outcome, AngleHoldCell::Outcome::Spun);
    const AngleHoldCell lifted = pad.HoldAngle(0.0f, 30.0f);
    EXPECT_FALSE(lifted.Held());
    EXPECT_EQ(lifted.outcome, AngleHoldCell::Outcome::Straightened);
    EXPECT_LT(lifted.angle, 15.0f);
    EXPECT_LT(lifted.liftHold, 0.0f); // only a held target is lifted off
    EXPECT_GE(held.liftHold, 0.0f);
    EXPECT_LE(held.liftHold, 3.0f);
}

// A large angle aimed at straight from the flick is overshot into a spin; walked up from
// 20° it is held, with more counter-steer than a small one needs.
TEST(HandlingPad, ALargeAngleWalkedUpIsHeldWhereAimedAtItSpins) {
    HandlingPadSettings settings;
    settings.prepare = [](VehicleController& car) { car.assist = DriftAssist::Off; };
    const AngleHoldCell aimed = HandlingPad(CarBlueprint::TestCar(), settings).HoldAngle(0.8f, 45.0f);
    settings.holdWalk = 5.0f; // degrees a second
    HandlingPad walking(CarBlueprint::TestCar(), settings);
    const AngleHoldCell walked = walking.HoldAngle(0.8f, 45.0f);
    const AngleHoldCell small = walking.HoldAngle(0.8f, 20.0f);
    EXPECT_FALSE(aimed.Held());
    EXPECT_TRUE(walked.Held());
    EXPECT_TRUE(small.Held());
    EXPECT_LT(walked.steer, small.steer - 0.15f);
    EXPECT_GT(walked.reachedAt, 4.0f); // 25° at 5°/s after half a second
}

// Less yaw inertia: the same car swings into a held angle sooner after the flick and, lifted
// off with the hands still holding, leaves it sooner.
TEST(HandlingPad, LessYawInertiaReachesAHeldAngleSoonerAndLeavesItSoonerAfterALift) {
    auto holdWith = [](float inertiaScale) {
        HandlingPadSettings settings;
        settings.prepare = [inertiaScale](VehicleController& car) {
            car.assist = DriftAssist::Off;
            car.tuning.yawInertiaScale = inertiaScale;
        };
        return HandlingPad(CarBlueprint::TestCar(), settings).HoldAngle(0.9f, 15.0f);
    };
    const AngleHoldCell light = holdWith(0.75f);
    const AngleHoldCell heavy = holdWith(1.25f);
    ASSERT_TRUE(light.Held());
    ASSERT_TRUE(heavy.Held());
    EXPECT_LT(light.reachedAt, heavy.reachedAt);
    EXPECT_LT(light.liftHold, heavy.liftHold);
}

// The body's box inertia stands for a front-engined car; weight behind the middle (an engine
// between the axles) lowers it, the further back the lower, down to a floor.
TEST(CarBlueprint, YawInertiaFallsBelowTheBoxsOnlyWithTheWeightBehindTheMiddle) {
    auto scaleFor = [](float frontWeight) {
        CarBlueprint car;
        HandlingSheet sheet;
        sheet.frontWeight = frontWeight;
        car.Apply(sheet);
        return car.tuning.yawInertiaScale;
    };
    EXPECT_FLOAT_EQ(scaleFor(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(scaleFor(0.56f), 1.0f);
    EXPECT_LT(scaleFor(0.42f), 1.0f);
    EXPECT_LT(scaleFor(0.4f), scaleFor(0.42f));
    EXPECT_GE(scaleFor(0.0f), 0.5f);
    EXPECT_FLOAT_EQ(CarBlueprint::TestCar().tuning.yawInertiaScale, 1.0f);
}

} // namespace
} // namespace vornask::test
