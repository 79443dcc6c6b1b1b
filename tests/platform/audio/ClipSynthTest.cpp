// The synthesized clips: loops join without a seam, music and effects are heard and do
// not clip, the click is short, impacts die away, the engine fires at its stated speed.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "platform/audio/ClipBank.h"
#include "platform/audio/ClipSynth.h"

namespace vornask::test {
namespace {

using ClipPtr = std::shared_ptr<const AudioClip>;

std::vector<float> SamplesOf(const AudioClip& clip) {
    std::vector<float> out(clip.Frames());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = clip.Sample(i);
    return out;
}

float RmsOf(const std::vector<float>& x, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
    return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

float PeakOf(const std::vector<float>& x) {
    float peak = 0.0f;
    for (float s : x) peak = std::max(peak, std::fabs(s));
    return peak;
}

// How much rougher the join from the last sample back to the first is than the
// sound's own sample-to-sample movement around it (first and second differences,
// over 64 samples each side): about 1 for a seamless loop, far more for a click.
float SeamRoughness(const std::vector<float>& x) {
    const auto n = static_cast<long>(x.size());
    auto at = [&](long i) { return x[static_cast<std::size_t>(((i % n) + n) % n)]; };
    auto first = [&](long i) { return at(i) - at(i - 1); };
    auto second = [&](long i) { return at(i) - 2.0f * at(i - 1) + at(i - 2); };
    double firstSum = 0.0, secondSum = 0.0;
    int count = 0;
    for (long i = -64; i <= 64; ++i) {
        if (i == 0 || i == 1) continue; // the differences that span the join
        firstSum += first(i) * first(i);
        secondSum += second(i) * second(i);
        ++count;
    }
    const float firstRough = std::fabs(first(0)) / static_cast<float>(std::sqrt(firstSum / count) + 1e-9);
    const float secondRough = std::max(std::fabs(second(0)), std::fabs(second(1))) /
                              static_cast<float>(std::sqrt(secondSum / count) + 1e-9);
    return std::max(firstRough, secondRough);
}

constexpr float kSeamless = 4.0f;

struct Loop {
    std::string name;
    std::function<ClipPtr()> make;
    float minSeconds, maxSeconds;
};

std::vector<Loop> Loops() {
    return {
        {"engine low", [] { return ClipBank::EngineLoop(EngineTone::Low); }, 0.5f, 2.0f},
        {"engine high", [] { return ClipBank::EngineLoop(EngineTone::High); }, 0.5f, 2.0f},
        {"tyre squeal", [] { return ClipBank::SquealLoop(); }, 0.5f, 2.0f},
        {"menu music", [] { return ClipBank::MenuMusic(); }, 4.0f, 12.0f},
        {"drive music", [] { return ClipBank::DriveMusic(); }, 4.0f, 12.0f},
    };
}

TEST(ClipSynth, LoopsJoinWithoutASeam) {
    for (const Loop& loop : Loops()) {
        SCOPED_TRACE(loop.name);
        const std::vector<float> x = SamplesOf(*loop.make());
        EXPECT_LE(SeamRoughness(x), kSeamless);
        // The measure does catch a seam in this very sound: the loop cut short has one.
        const std::vector<float> cut(x.begin(), x.begin() + static_cast<long>(x.size() * 37 / 100));
        EXPECT_GT(SeamRoughness(cut), kSeamless);
    }
}

TEST(ClipSynth, LoopsAreHeardThroughoutAndDoNotClip) {
    for (const Loop& loop : Loops()) {
        SCOPED_TRACE(loop.name);
        ClipPtr clip = loop.make();
        EXPECT_EQ(clip->SampleRate(), ClipSynth::kSampleRate);
        EXPECT_GE(clip->Length(), loop.minSeconds);
        EXPECT_LE(clip->Length(), loop.maxSeconds);
        const std::vector<float> x = SamplesOf(*clip);
        EXPECT_LE(PeakOf(x), 0.99f);
        // Every quarter of the loop is heard (no gaps, no fade-out).
        for (std::size_t q = 0; q < 4; ++q) EXPECT_GT(RmsOf(x, x.size() * q / 4, x.size() * (q + 1) / 4), 0.05f) << q;
    }
}

TEST(ClipSynth, TheTwoMusicLoopsDiffer) {
    const std::vector<float> menu = SamplesOf(*ClipBank::MenuMusic());
    const std::vector<float> drive = SamplesOf(*ClipBank::DriveMusic());
    const std::size_t n = std::min(menu.size(), drive.size());
    std::vector<float> difference(n);
    for (std::size_t i = 0; i < n; ++i) difference[i] = menu[i] - drive[i];
    EXPECT_GT(RmsOf(difference, 0, n), 0.5f * RmsOf(drive, 0, n));
}

// The loop's firings repeat every 1 / EngineFiringHz seconds: what the pitch of an
// EngineSound (rpm / kEngineLoopRpm) relies on.
TEST(ClipSynth, EngineLoopsFireAtTheirStatedSpeed) {
    const int period = static_cast<int>(std::lround(ClipSynth::kSampleRate / ClipSynth::EngineFiringHz()));
    for (EngineTone tone : {EngineTone::Low, EngineTone::High}) {
        SCOPED_TRACE(static_cast<int>(tone));
        const std::vector<float> x = SamplesOf(*ClipBank::EngineLoop(tone));
        EXPECT_NEAR(RepeatPeriod(x, period / 2 + 50, period * 3 / 2, 1), period, 8);
    }
}

// Sample-to-sample movement relative to level: how much high-frequency content a sound has.
float Brightness(const std::vector<float>& x) {
    std::vector<float> steps(x.size() - 1);
    for (std::size_t i = 1; i < x.size(); ++i) steps[i - 1] = x[i] - x[i - 1];
    return RmsOf(steps, 0, steps.size()) / RmsOf(x, 0, x.size());
}

TEST(ClipSynth, TheHighEngineToneIsBrighterThanTheLow) {
    const float low = Brightness(SamplesOf(*ClipBank::EngineLoop(EngineTone::Low)));
    const float high = Brightness(SamplesOf(*ClipBank::EngineLoop(EngineTone::High)));
    EXPECT_GT(high, 2.0f * low);
}

TEST(ClipSynth, TheClickIsShortAndStartsAndEndsQuiet) {
    const std::vector<float> x = SamplesOf(*ClipBank::Click());
    EXPECT_LE(x.size(), static_cast<std::size_t>(ClipSynth::kSampleRate / 10)); // under 0.1 s
    EXPECT_GT(PeakOf(x), 0.3f);
    EXPECT_LE(std::fabs(x.front()), 0.01f);
    EXPECT_LE(std::fabs(x.back()), 0.01f);
}

TEST(ClipSynth, ImpactsAreDistinctOneShotsThatDieAway) {
    std::vector<std::vector<float>> impacts;
    for (int v = 0; v < ClipSynth::kImpactVariants; ++v) {
        SCOPED_TRACE(v);
        impacts.push_back(SamplesOf(*ClipBank::Impact(v)));
        const std::vector<float>& x = impacts.back();
        EXPECT_LE(x.size(), static_cast<std::size_t>(ClipSynth::kSampleRate)); // under a second
        EXPECT_GT(PeakOf(x), 0.5f);
        EXPECT_LE(PeakOf(x), 0.99f);
        const std::size_t tenth = x.size() / 10;
        EXPECT_LT(RmsOf(x, x.size() - tenth, x.size()), 0.05f * RmsOf(x, 0, tenth));
        EXPECT_LE(std::fabs(x.back()), 0.001f);
    }
    for (std::size_t a = 0; a < impacts.size(); ++a)
        for (std::size_t b = a + 1; b < impacts.size(); ++b) {
            const std::size_t n = std::min(impacts[a].size(), impacts[b].size());
            std::vector<float> difference(n);
            for (std::size_t i = 0; i < n; ++i) difference[i] = impacts[a][i] - impacts[b][i];
            EXPECT_GT(RmsOf(difference, 0, n), 0.5f * RmsOf(impacts[a], 0, n)) << a << " vs " << b;
        }
    EXPECT_EQ(ClipBank::Impact(ClipSynth::kImpactVariants + 1), ClipBank::Impact(1)); // variants wrap
}

} // namespace
} // namespace vornask::test
