// The angle holder's hands: they counter-steer a slide past its target and steer into one
// short of it, lead a growing slide, find a steady counter-steer with no standing error,
// follow through their lag, never pass the lock, and keep still at walking pace.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/vehicle/AngleHolder.h"

namespace vornask::test {
namespace {

constexpr float kStep = 0.02f; // seconds

AngleHolderSettings Hands() {
    AngleHolderSettings settings;
    settings.target = 30.0f;
    settings.start = 0.0f;
    settings.steerLock = 40.0f;
    return settings;
}

// Feeds a slide that starts at `angle` and moves at `rate` for `seconds`; the last input.
float Feed(AngleHolder& hands, float angle, float rate, float seconds, float speed = 50.0f) {
    float steer = 0.0f;
    for (float t = 0.0f; t < seconds; t += kStep) {
        steer = hands.Steer(angle, speed, kStep);
        angle += rate * kStep;
    }
    return steer;
}

struct HoldCase {
    std::string name;
    float angle;   // degrees the slide holds at
    float rate;    // degrees a second it moves by
    float seconds; // fed for
    float low, high; // the last input's range
};

void PrintTo(const HoldCase& c, std::ostream* out) { *out << c.name; }

class AngleHolderCases : public ::testing::TestWithParam<HoldCase> {};

TEST_P(AngleHolderCases, TheHandsAnswerTheAngle) {
    const HoldCase& c = GetParam();
    AngleHolder hands(Hands());
    const float steer = Feed(hands, c.angle, c.rate, c.seconds);
    EXPECT_GE(steer, c.low);
    EXPECT_LE(steer, c.high);
}

INSTANTIATE_TEST_SUITE_P(AngleHolder, AngleHolderCases,
                         ::testing::Values(
                             // 5° past: 10° of wheel at once, then the trim adds more.
                             HoldCase{"PastTheTargetCounters", 35.0f, 0.0f, 0.5f, -0.5f, -0.2f},
                             HoldCase{"ShortOfItSteersIn", 25.0f, 0.0f, 0.5f, 0.2f, 0.5f},
                             // Right on the target but growing at 20°/s: the lead alone counters.
                             HoldCase{"AGrowingSlideIsLed", 30.0f, 20.0f, 0.06f, -0.4f, -0.05f},
                             HoldCase{"FarPastIsTheFullLockAndNoMore", 80.0f, 0.0f, 2.0f, -1.0f, -0.999f}),
                         [](const ::testing::TestParamInfo<HoldCase>& info) { return info.param.name; });

TEST(AngleHolder, KeepsStillBelowItsSpeed) {
    AngleHolder hands(Hands());
    EXPECT_EQ(Feed(hands, 80.0f, 0.0f, 1.0f, 5.0f), 0.0f);
}

// A toy slide that needs 12° of counter-steer to stand still: the angle grows by the
// counter-steer missing (a saddle held by the hands). The trim finds those 12° and the
// angle ends on the target, not beside it.
TEST(AngleHolder, TheTrimFindsTheSteadyCounterSteer) {
    AngleHolderSettings settings = Hands();
    AngleHolder hands(settings);
    float angle = 30.0f;
    for (float t = 0.0f; t < 20.0f; t += kStep) {
        const float counter = -hands.Steer(angle, 50.0f, kStep) * settings.steerLock; // degrees of wheel
        angle += (12.0f - counter) * 0.5f * kStep;
    }
    EXPECT_NEAR(angle, 30.0f, 0.5f);
    EXPECT_NEAR(-hands.Input() * settings.steerLock, 12.0f, 0.5f);
    EXPECT_FALSE(hands.Pinned());
}

// Held past the lock, the trim does not wind up: once the slide comes back to the target
// the hands leave the lock within a fraction of a second.
TEST(AngleHolder, AtTheLockTheTrimDoesNotWindUp) {
    AngleHolder hands(Hands());
    Feed(hands, 90.0f, 0.0f, 3.0f);
    EXPECT_TRUE(hands.Pinned());
    const float steer = Feed(hands, 30.0f, 0.0f, 0.5f);
    EXPECT_FALSE(hands.Pinned());
    EXPECT_GT(steer, -0.9f);
}

// The hands follow their lag: a short one reaches the command sooner than a long one.
TEST(AngleHolder, ALongerLagFollowsLater) {
    AngleHolderSettings quick = Hands(), slow = Hands();
    quick.lag = 0.05f;
    slow.lag = 0.4f;
    quick.trim = slow.trim = 0.0f;
    AngleHolder a(quick), b(slow);
    const float fast = Feed(a, 40.0f, 0.0f, 0.2f);
    const float late = Feed(b, 40.0f, 0.0f, 0.2f);
    EXPECT_LT(fast, late);
    EXPECT_NEAR(fast, -0.5f, 0.05f); // 10° past × 2 over a 40° lock
}

} // namespace
} // namespace vornask::test
