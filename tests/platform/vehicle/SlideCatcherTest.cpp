// The slide catcher's hands: the base share of the way along the travel, plus a catch on
// the slip rate that is zero on a steady slide, leads a growing one with more counter-steer,
// and stays out while the slide starts and at walking pace.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/vehicle/SlideCatcher.h"

namespace vornask::test {
namespace {

constexpr float kStep = 0.02f; // seconds

struct CatchCase {
    std::string name;
    float slipRate;    // degrees a second the slip angle moves by
    float speed;       // km/h
    float seconds;     // how long it is fed before the last input is read
    float correction;  // the catch's expected share of the input (sign and rough size)
};

void PrintTo(const CatchCase& c, std::ostream* out) { *out << c.name; }

class SlideCatcherCases : public ::testing::TestWithParam<CatchCase> {};

TEST_P(SlideCatcherCases, TheCatchFollowsTheSlipRateOnly) {
    const CatchCase& c = GetParam();
    SlideCatcherSettings settings;
    settings.share = 0.5f;
    settings.rateGain = 0.3f;
    settings.reaction = 0.1f;
    settings.steerLock = 48.0f;
    SlideCatcher catcher(settings);
    float slip = -30.0f, steer = 0.0f;
    for (float t = 0.0f; t < c.seconds; t += kStep) {
        steer = catcher.Steer(slip, c.speed, kStep);
        slip += c.slipRate * kStep;
    }
    EXPECT_NEAR(catcher.Correction(), c.correction, 0.02f);
    // The base is the share of the way along the travel, whatever the catch adds.
    const float lastSlip = slip - c.slipRate * kStep;
    EXPECT_NEAR(steer, 0.5f * lastSlip / 48.0f + catcher.Correction(), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    SlideCatcher, SlideCatcherCases,
    ::testing::Values(
        // A steady slide: nothing to catch, the angle is the car's.
        CatchCase{"SteadySlideNoCatch", 0.0f, 45.0f, 2.0f, 0.0f},
        // The slip growing (more negative in a right-hand slide): more counter-steer (left, -),
        // 0.3 s of 20°/s over a 48° lock.
        CatchCase{"GrowingSlideMoreCounter", -20.0f, 45.0f, 2.0f, -0.125f},
        // The slide closing: the hands come back towards the centre.
        CatchCase{"ClosingSlideLessCounter", 20.0f, 45.0f, 1.0f, 0.125f},
        // The rotation that starts the slide is let through.
        CatchCase{"EntryLetThrough", -60.0f, 45.0f, 0.3f, 0.0f},
        // At walking pace the slip angle means little.
        CatchCase{"WalkingPaceNoCatch", -20.0f, 5.0f, 2.0f, 0.0f}),
    [](const ::testing::TestParamInfo<CatchCase>& info) { return info.param.name; });

// Without a gain the catcher is the base share alone.
TEST(SlideCatcher, WithoutAGainItIsTheShareAlone) {
    SlideCatcherSettings settings;
    settings.share = 0.75f;
    settings.steerLock = 40.0f;
    SlideCatcher catcher(settings);
    float steer = 0.0f;
    for (float t = 0.0f, slip = -10.0f; t < 2.0f; t += kStep, slip -= 0.5f) steer = catcher.Steer(slip, 50.0f, kStep);
    EXPECT_EQ(catcher.Correction(), 0.0f);
    EXPECT_LE(steer, -0.75f * 10.0f / 40.0f);
    EXPECT_GE(steer, -1.0f);
}

} // namespace
} // namespace vornask::test
