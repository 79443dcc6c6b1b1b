// The HUD's read-outs that are worked out rather than read: the pointer to an off-screen
// gate, the lap clock and the difference texts, the arrows' headings, and the plot made
// from a run's samples.
#include <cmath>

#include <gtest/gtest.h>

#include "drive/DriveInfoHud.h"
#include "drive/HeadingArrows.h"
#include "drive/RunReport.h"
#include "drive/RunReportCard.h"
#include "platform/render/Texture.h"
#include "platform/ui/LineChart.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

const glm::vec2 kCanvas{1920.0f, 1080.0f};
constexpr float kMargin = 70.0f;

struct PointerCase {
    std::string name;
    glm::vec4 clip;
    bool visible;
    glm::vec2 position; // canvas units from the centre
    float degrees;
};

class EdgePointerTest : public ::testing::TestWithParam<PointerCase> {};

TEST_P(EdgePointerTest, SitsOnTheEdgeTowardsThePoint) {
    const PointerCase& c = GetParam();
    EdgePointer at = DriveInfoHud::PointAt(c.clip, kCanvas, kMargin);
    ASSERT_EQ(at.visible, c.visible);
    if (!c.visible) return;
    EXPECT_NEAR(at.position.x, c.position.x, 0.5f);
    EXPECT_NEAR(at.position.y, c.position.y, 0.5f);
    EXPECT_NEAR(std::remainder(at.degrees - c.degrees, 360.0f), 0.0f, 0.5f);
}

// Half the canvas less the margin: 890 across, 470 up.
const PointerCase kPointers[] = {
    {"OnScreen", {0.5f, -0.3f, 0.0f, 1.0f}, false, {}, 0.0f},
    {"OnTheEdgeItself", {1.0f, 1.0f, 0.0f, 1.0f}, false, {}, 0.0f},
    {"FarRight", {3.0f, 0.0f, 0.0f, 1.0f}, true, {890.0f, 0.0f}, 90.0f},
    {"AboveLeft", {-2.0f, 2.0f, 0.0f, 1.0f}, true, {-470.0f, 470.0f}, -45.0f},
    {"BehindOnTheLeftShowsRight", {-0.2f, 0.0f, 0.0f, -1.0f}, true, {890.0f, 0.0f}, 90.0f},
    {"StraightBehindPointsDown", {0.0f, 0.0f, 0.0f, -1.0f}, true, {0.0f, -470.0f}, 180.0f},
    {"NotANumberHidesIt", {std::nanf(""), 0.0f, 0.0f, 1.0f}, false, {}, 0.0f},
};

INSTANTIATE_TEST_SUITE_P(Points, EdgePointerTest, ::testing::ValuesIn(kPointers), CaseName{});

struct ClockCase {
    std::string name;
    float seconds;
    std::string clock;
};

class LapClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(LapClockTest, ShowsMinutesSecondsAndTenths) {
    EXPECT_EQ(DriveInfoHud::LapClock(GetParam().seconds), GetParam().clock);
}

const ClockCase kClocks[] = {
    {"Start", 0.0f, "0:00.0"},
    {"TenthsAreCutNotRounded", 12.39f, "0:12.3"},
    {"Minutes", 83.45f, "1:23.4"},
    {"TenMinutes", 600.0f, "10:00.0"},
    {"Negative", -1.0f, "--:--.-"},
    {"NotANumber", std::nanf(""), "--:--.-"},
};

INSTANTIATE_TEST_SUITE_P(Times, LapClockTest, ::testing::ValuesIn(kClocks), CaseName{});

TEST(LapDifferenceTest, AheadIsAMinusBehindAPlus) {
    EXPECT_EQ(DriveInfoHud::Difference(-1.24f), "\u22121.2");
    EXPECT_EQ(DriveInfoHud::Difference(0.86f), "+0.9");
    EXPECT_EQ(DriveInfoHud::Difference(-0.01f), "+0.0"); // no "-0.0"
    EXPECT_EQ(DriveInfoHud::Difference(12.0f), "+12.0");
}

TEST(HeadingArrowsTest, IndexWrapsAndRoundsToTheNearestTurn) {
    EXPECT_EQ(HeadingArrows::Index(0.0f), 0);
    EXPECT_EQ(HeadingArrows::Index(90.0f), HeadingArrows::kTurns / 4);
    EXPECT_EQ(HeadingArrows::Index(-90.0f), 3 * HeadingArrows::kTurns / 4);
    EXPECT_EQ(HeadingArrows::Index(360.0f + 5.0f), 0);
    EXPECT_EQ(HeadingArrows::Index(std::nanf("")), 0);
}

// Where an arrow's picture is filled most, as a direction from its centre (y up).
glm::vec2 HeavySide(const Texture& picture) {
    glm::vec2 sum{0.0f};
    float weight = 0.0f;
    const int n = picture.Width();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float a = picture.Pixels()[(static_cast<std::size_t>(y) * n + x) * 4 + 3] / 255.0f;
            sum += a * glm::vec2(x + 0.5f - n * 0.5f, n * 0.5f - (y + 0.5f));
            weight += a;
        }
    return weight > 0.0f ? sum / weight : glm::vec2(0.0f);
}

TEST(HeadingArrowsTest, EachPictureLeansTheWayItPoints) {
    HeadingArrows arrows(Color{1.0f, 1.0f, 1.0f, 1.0f});
    // The filled area's centre lies on the axis the arrow points along.
    glm::vec2 up = HeavySide(*arrows.Pointing(0.0f));
    glm::vec2 right = HeavySide(*arrows.Pointing(90.0f));
    EXPECT_NEAR(up.x, 0.0f, 0.3f);
    EXPECT_GT(std::abs(up.y), 1.0f);
    EXPECT_NEAR(right.y, 0.0f, 0.3f);
    EXPECT_GT(std::abs(right.x), 1.0f);
    // The tip itself: filled at the top of the "up" arrow and at the right of the "right" one.
    const Texture& upPicture = *arrows.Pointing(0.0f);
    const int n = upPicture.Width();
    auto alpha = [&](const Texture& t, int x, int y) { return t.Pixels()[(static_cast<std::size_t>(y) * n + x) * 4 + 3]; };
    EXPECT_GT(alpha(upPicture, n / 2, n / 6), 128);
    EXPECT_EQ(alpha(upPicture, n / 2, n - 2), 0); // the notch
    EXPECT_GT(alpha(*arrows.Pointing(90.0f), n - n / 6, n / 2), 128);
}

TEST(RunReportChartTest, ShadesEachDriftStretchAndPlotsBothLines) {
    RunReport report;
    const float distances[] = {0, 10, 20, 30, 40, 50, 60};
    const bool drifting[] = {false, true, true, false, false, true, true};
    for (int i = 0; i < 7; ++i) report.plot.push_back({distances[i], 50.0f + i, drifting[i] ? 100.0f * i : 0.0f, drifting[i]});
    LineChart chart;
    RunReportCard::Chart(report, chart);
    ASSERT_EQ(chart.bands.size(), 2u);
    EXPECT_FLOAT_EQ(chart.bands[0].from, 10.0f);
    EXPECT_FLOAT_EQ(chart.bands[0].to, 30.0f);
    EXPECT_FLOAT_EQ(chart.bands[1].from, 50.0f);
    EXPECT_FLOAT_EQ(chart.bands[1].to, 60.0f); // still drifting at the end
    EXPECT_FLOAT_EQ(chart.xHigh, 60.0f);
    ASSERT_EQ(chart.lines.size(), 2u);
    EXPECT_EQ(chart.lines[0].points.size(), 7u);
    EXPECT_FLOAT_EQ(chart.lines[0].high, 56.0f); // the speed's own top
    EXPECT_FLOAT_EQ(chart.lines[1].high, 600.0f);
}

} // namespace
} // namespace vornask::test
