// The line-up on the handling pad: each car accelerates as its class should (and the
// pick-up is the slowest of its power class), reaches its stated top speed in its top
// gear against the air rather than at a limiter, and leans, dives and moves its weight
// across as a road car does.
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "content/cars/CarLineup.h"
#include "platform/vehicle/HandlingPad.h"
#include "platform/vehicle/VehicleController.h"

namespace vornask::test {
namespace {

struct ClassCase {
    const char* name;
    int car;
    float fastest, slowest; // seconds from 0 to 100 km/h
};
void PrintTo(const ClassCase& c, std::ostream* out) { *out << c.name; }

class CarAcceleration : public ::testing::TestWithParam<ClassCase> {};

TEST_P(CarAcceleration, ZeroToHundredIsThatOfItsClass) {
    const ClassCase& c = GetParam();
    LaunchResult launch = HandlingPad(CarLineup::Blueprint(CarLineup::Designs()[c.car])).Launch();
    EXPECT_GE(launch.zeroToHundred, c.fastest);
    EXPECT_LE(launch.zeroToHundred, c.slowest);
}

INSTANTIATE_TEST_SUITE_P(Lineup, CarAcceleration,
                         ::testing::Values(ClassCase{"SprintCoupe", 0, 6.0f, 8.0f}, ClassCase{"PipHatchback", 1, 8.0f, 11.0f},
                                           ClassCase{"MeridianSaloon", 2, 6.0f, 8.0f},
                                           ClassCase{"FjordEstate", 3, 8.0f, 11.0f},
                                           ClassCase{"BruteMuscle", 5, 4.5f, 6.0f},
                                           ClassCase{"ZephyrRoadster", 6, 4.5f, 6.0f},
                                           ClassCase{"VantabladeSupercar", 9, 3.0f, 4.0f},
                                           ClassCase{"AuroraTopCar", 10, 0.0f, 3.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cars within a quarter of the pick-up's engine power are all quicker than it.
TEST(CarAcceleration, ThePickUpIsTheSlowestOfItsPowerClass) {
    const auto& designs = CarLineup::Designs();
    // Every engine has the reference curve's shape, so torque × redline goes with peak power.
    auto power = [](const CarDesign& d) { return d.handling.torque * d.handling.redline; };
    const CarDesign& pickUp = designs[4];
    ASSERT_EQ(pickUp.shape.style, CarStyle::PickUp);
    const float pickUpTime = HandlingPad(CarLineup::Blueprint(pickUp)).Launch().zeroToHundred;
    int rivals = 0;
    for (const CarDesign& d : designs) {
        if (&d == &pickUp || std::abs(power(d) / power(pickUp) - 1.0f) > 0.25f) continue;
        ++rivals;
        EXPECT_LT(HandlingPad(CarLineup::Blueprint(d)).Launch().zeroToHundred, pickUpTime) << d.name;
    }
    EXPECT_GE(rivals, 2);
}

std::string CarName(const ::testing::TestParamInfo<int>& info) { return "Car_" + std::to_string(info.param); }

class CarOnThePad : public ::testing::TestWithParam<int> {
protected:
    CarBlueprint Blueprint() const { return CarLineup::Blueprint(CarLineup::Designs()[GetParam()]); }
};

// Flat out, the car comes to within 3 % of its stated top speed in its top gear, with
// next to no acceleration left there (a limiter would cut it off while still pulling).
TEST_P(CarOnThePad, TopSpeedComesInTheTopGearWithADragTaper) {
    const float stated = CarLineup::Designs()[GetParam()].handling.maxspeed;
    LaunchResult launch = HandlingPad(Blueprint()).Launch();
    EXPECT_GE(launch.topSpeed, 0.97f * stated);
    EXPECT_LE(launch.topSpeed, 1.02f * stated);
    EXPECT_EQ(launch.topGear, launch.gears);
    EXPECT_LT(launch.accelAt99, 0.3f); // m/s²
    EXPECT_GT(launch.accelAt95, launch.accelAt99);
}

// At 70 km/h: 2.5-5° of roll and 20-35 % lateral load transfer at 0.9 g; 1-2.5° of dive
// braking hard from 100 km/h.
TEST_P(CarOnThePad, TheBodyLeansDivesAndMovesItsWeight) {
    HandlingPad pad(Blueprint());
    CorneringResult corner = pad.Cornering(70.0f);
    EXPECT_GE(corner.rollAt09, 2.5f);
    EXPECT_LE(corner.rollAt09, 5.0f);
    EXPECT_GE(corner.transferAt09, 0.20f);
    EXPECT_LE(corner.transferAt09, 0.35f);
    BrakingResult braking = pad.Braking();
    EXPECT_GE(braking.dive, 1.0f);
    EXPECT_LE(braking.dive, 2.5f);
}

INSTANTIATE_TEST_SUITE_P(Lineup, CarOnThePad, ::testing::Range(0, CarLineup::Count()), CarName);

} // namespace
} // namespace vornask::test

namespace vornask::test {
namespace {

HandlingPad PadAt(int car, DriftAssist level) {
    HandlingPadSettings settings;
    settings.prepare = [level](VehicleController& c) { c.assist = level; };
    return HandlingPad(CarLineup::Blueprint(CarLineup::Designs()[car]), settings);
}

// With no assist the driver owns the slide: lifting straightens it, more throttle swings
// the tail further (the car spins sooner or holds more angle) with the front wheels
// countered half the way along the travel, and throttle alone breaks a powerful car's
// rear loose off a steady circle in second gear.
TEST_P(CarOnThePad, WithoutAssistsTheThrottleRulesTheSlide) {
    HandlingPad pad = PadAt(GetParam(), DriftAssist::Off);
    DriftCell lifted = pad.Drift(0.0f, -1.0f);
    EXPECT_LT(lifted.held, 1.0f);
    EXPECT_EQ(lifted.spunAt, -1.0f);
    DriftCell gentle = pad.Drift(0.3f, -0.5f), floored = pad.Drift(1.0f, -0.5f);
    bool furtherRound = floored.spunAt >= 0.0f || floored.angle > gentle.angle + 5.0f;
    EXPECT_TRUE(furtherRound) << gentle.angle << "° at 0.3, " << floored.angle << "° at 1.0";
    EXPECT_GE(pad.Drift(1.0f, 0.0f).spunAt, 0.0f); // floored with the steering centred: it spins
}

TEST(CarPowerSlide, ThePowerfulCarsBreakTheirRearLooseOnThrottleAlone) {
    for (int car : {5, 8, 9, 10}) {
        HandlingPad pad = PadAt(car, DriftAssist::Off);
        EXPECT_GT(pad.PowerSlide(), 30.0f) << CarLineup::Designs()[car].name;
    }
}

// The highest assist makes a slide easy to hold on keys: floored with the counter-steer
// key down it holds past 30° for 2 s at least (3 s and more for most cars), nothing
// spins, and the angle still follows the throttle and the car rather than a set figure.
TEST_P(CarOnThePad, TheHighAssistHoldsAFlooredSlideButSetsNoAngle) {
    HandlingPad pad = PadAt(GetParam(), DriftAssist::High);
    DriftCell keys = pad.Drift(1.0f, -1.0f);
    EXPECT_GE(keys.held, 2.0f);
    EXPECT_EQ(keys.spunAt, -1.0f);
    DriftCell half = pad.Drift(0.5f, 0.0f), full = pad.Drift(1.0f, 0.0f);
    EXPECT_EQ(full.spunAt, -1.0f);
    EXPECT_GT(full.angle, half.angle + 4.0f);
    EXPECT_LT(pad.Drift(0.0f, 0.0f).angle, 15.0f); // lifting straightens
}

// A short, light car rotates quicker off a flick than a long, heavy one.
TEST(CarCharacter, AShortLightCarRotatesQuickerThanALongHeavyOne) {
    float pip = 0.0f, brute = 0.0f;
    PadAt(1, DriftAssist::Off).Drift(0.0f, 0.0f, &pip);
    PadAt(5, DriftAssist::Off).Drift(0.0f, 0.0f, &brute);
    EXPECT_GT(pip, brute * 1.2f);
}

} // namespace
} // namespace vornask::test
