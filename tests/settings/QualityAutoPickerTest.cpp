// The Auto quality choice, fed made-up frame-time series: which preset it ends on, which
// presets it had to measure on the way, and that frames it should not count do not sway it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "settings/QualityAutoPicker.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

constexpr int kHigh = 4, kMedium = 3, kLow = 1;

// Seconds a frame takes at a preset, by the frame's index since that preset was applied.
using FrameTimes = std::function<float(int preset, int frame)>;

FrameTimes Steady(std::map<int, float> millisByPreset) {
    return [millisByPreset](int preset, int) { return millisByPreset.at(preset) / 1000.0f; };
}

struct PickCase {
    std::string name;
    FrameTimes frames;
    int picked;
    int measured; // presets measured before the pick, from High down
};
void PrintTo(const PickCase& c, std::ostream* out) { *out << c.name; }

class QualityAutoPickerTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(QualityAutoPickerTest, PicksTheHighestPresetThatHoldsTheRate) {
    const PickCase& c = GetParam();
    QualityAutoPicker picker({kHigh, kMedium, kLow});
    int preset = picker.Measuring(), sincePreset = 0;
    for (int i = 0; i < 10000 && !picker.Done(); ++i) {
        picker.Feed(c.frames(preset, sincePreset++));
        if (picker.Measuring() != preset) {
            preset = picker.Measuring();
            sincePreset = 0;
        }
    }
    ASSERT_TRUE(picker.Done()) << "the measurement never ended";
    EXPECT_EQ(picker.Picked(), c.picked);
    const std::size_t pickedIndex = c.picked == kHigh ? 0 : c.picked == kMedium ? 1 : 2;
    EXPECT_EQ(picker.PickedRate(), picker.RateOf(pickedIndex)) << "the rate reported is the picked preset's";
    int measured = 0;
    for (std::size_t i = 0; i < 3; ++i) measured += picker.RateOf(i) > 0.0f ? 1 : 0;
    EXPECT_EQ(measured, c.measured);
}

INSTANTIATE_TEST_SUITE_P(
    Series, QualityAutoPickerTest,
    ::testing::Values(
        PickCase{"FastMachineKeepsHigh", Steady({{kHigh, 10.0f}, {kMedium, 8.0f}, {kLow, 5.0f}}), kHigh, 1},
        // a 60 Hz display paces frames at 16.7 ms, give or take: that holds 60
        PickCase{"DisplayPacedHoldsHigh", Steady({{kHigh, 16.9f}, {kMedium, 16.7f}, {kLow, 16.7f}}), kHigh, 1},
        PickCase{"HighTooSlowMediumHolds", Steady({{kHigh, 20.0f}, {kMedium, 15.0f}, {kLow, 9.0f}}), kMedium, 2},
        PickCase{"OnlyLowHolds", Steady({{kHigh, 30.0f}, {kMedium, 22.0f}, {kLow, 16.0f}}), kLow, 3},
        // none holds 60: the highest that holds 50 wins over a faster Low
        PickCase{"NoneHoldsSixtyMediumHoldsFifty", Steady({{kHigh, 23.0f}, {kMedium, 19.0f}, {kLow, 18.0f}}), kMedium,
                 3},
        PickCase{"NoneHoldsFiftyEndsOnLow", Steady({{kHigh, 60.0f}, {kMedium, 45.0f}, {kLow, 30.0f}}), kLow, 3},
        // one frame in twenty a long hitch (a load): the window's slowest tenth is dropped
        PickCase{"HitchesDoNotCount",
                 [](int preset, int frame) { return frame % 20 == 19 ? 0.2f : (preset == kHigh ? 0.012f : 0.008f); },
                 kHigh, 1},
        // the frames right after a switch rebuild targets and programs
        PickCase{"FramesAfterASwitchDoNotCount",
                 [](int preset, int frame) { return frame < QualityAutoPicker::kSettleFrames ? 0.5f : (preset == kHigh ? 0.025f : 0.012f); },
                 kMedium, 2},
        // one frame in three slow: more than a tenth, so: High does not hold
        PickCase{"FrequentSlowFramesCount",
                 [](int preset, int frame) { return preset == kHigh && frame % 3 == 0 ? 0.05f : 0.01f; }, kMedium, 2}),
    CaseName{});

TEST(QualityAutoPicker, IgnoresStepsThatAreNotPositive) {
    QualityAutoPicker picker({kHigh, kLow});
    for (int i = 0; i < 100000; ++i) picker.Feed(i % 2 ? 0.0f : -1.0f);
    EXPECT_FALSE(picker.Done()) << "no real frame was fed";
    EXPECT_EQ(picker.Measuring(), kHigh);
}

TEST(QualityAutoPicker, RefusesAnEmptyList) { EXPECT_THROW(QualityAutoPicker({}), std::invalid_argument); }

} // namespace
} // namespace vornask::test
