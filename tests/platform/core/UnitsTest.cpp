// Unit conversions: each against a value known from outside the code (100 km/h is
// 27.78 m/s, 60 rpm is one turn a second, 180 degrees is π), and back again.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/core/Units.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

using Conversion = float (*)(float);

struct ConversionCase {
    const char* name;
    Conversion there;
    Conversion back;
    float from;
    float to; // the same quantity in the other unit, worked out by hand
};

constexpr Conversion kRadToDeg = static_cast<Conversion>(&units::RadiansToDegrees);
constexpr Conversion kDegToRad = static_cast<Conversion>(&units::DegreesToRadians);

const ConversionCase kConversions[] = {
    {"HundredKmhInMetresPerSecond", &units::KmhToMs, &units::MsToKmh, 100.0f, 27.7777778f},
    {"TenMetresPerSecondInKmh", &units::MsToKmh, &units::KmhToMs, 10.0f, 36.0f},
    {"StandingStill", &units::MsToKmh, &units::KmhToMs, 0.0f, 0.0f},
    {"ReversingSpeedKeepsItsSign", &units::MsToKmh, &units::KmhToMs, -5.0f, -18.0f},
    {"SixtyRpmIsOneTurnASecond", &units::RpmToRadPerSecond, &units::RadPerSecondToRpm, 60.0f, 6.28318531f},
    {"RedlineInRadiansPerSecond", &units::RpmToRadPerSecond, &units::RadPerSecondToRpm, 7000.0f, 733.038286f},
    {"WheelSpinInRpm", &units::RadPerSecondToRpm, &units::RpmToRadPerSecond, 100.0f, 954.929659f},
    {"HalfTurnInRadians", kDegToRad, kRadToDeg, 180.0f, 3.14159265f},
    {"SlipAngleInRadians", kDegToRad, kRadToDeg, -45.0f, -0.785398163f},
    {"OneRadianInDegrees", kRadToDeg, kDegToRad, 1.0f, 57.2957795f},
    {"QuarterTurnInDegrees", kRadToDeg, kDegToRad, 1.57079633f, 90.0f},
};

class UnitConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(UnitConversion, GivesTheKnownValueAndComesBack) {
    const ConversionCase& c = GetParam();
    const float tolerance = 2e-6f * std::max(1.0f, std::abs(c.to));
    EXPECT_NEAR(c.there(c.from), c.to, tolerance);
    EXPECT_NEAR(c.back(c.to), c.from, 2e-6f * std::max(1.0f, std::abs(c.from)));
    EXPECT_NEAR(c.back(c.there(c.from)), c.from, 2e-6f * std::max(1.0f, std::abs(c.from)));
}

INSTANTIATE_TEST_SUITE_P(Table, UnitConversion, ::testing::ValuesIn(kConversions), CaseName{});

TEST(Units, TurnsAndDoubleAnglesAreExactEnoughForWorkInDouble) {
    EXPECT_NEAR(std::sin(units::kHalfPi), 1.0f, 1e-7f);
    EXPECT_NEAR(std::cos(units::kPi), -1.0f, 1e-7f);
    EXPECT_NEAR(std::cos(units::kTwoPi), 1.0f, 1e-7f);
    // The double overloads keep double precision rather than going through a float.
    EXPECT_NEAR(units::RadiansToDegrees(std::numbers::pi / 3.0), 60.0, 1e-12);
    EXPECT_NEAR(units::DegreesToRadians(60.0), std::numbers::pi / 3.0, 1e-15);
    EXPECT_NEAR(units::DegreesToRadians(units::RadiansToDegrees(0.123456789)), 0.123456789, 1e-15);
}

} // namespace
} // namespace vornask::test
