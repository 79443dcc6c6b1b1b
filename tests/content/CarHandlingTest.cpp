// The line-up on the handling pad: each car accelerates as its class should (and the
// pick-up is the slowest of its power class), reaches its stated top speed in its top
// gear against the air rather than at a limiter, and leans, dives and moves its weight
// across as a road car does.
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "content/cars/CarLineup.h"
#include "platform/vehicle/HandlingPad.h"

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

INSTANTIATE_TEST_SUITE_P(Lineup, CarOnThePad, ::testing::Range(0, CarLineup::kCount), CarName);

} // namespace
} // namespace vornask::test
