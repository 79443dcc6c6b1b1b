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
#include "platform/ui/text/ArabicShaper.h"
#include "platform/ui/text/Utf8.h"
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

// The pointer slides along its edge past the HUD's cards there. The cards are the
// drive's own, from the canvas's centre: the minimap and the total above it at the right
// edge; the pointer is 84 units square.
const UiRect kMapCard{{636.0f, 90.0f}, {936.0f, 390.0f}};
const UiRect kTotalCard{{576.0f, 406.0f}, {936.0f, 516.0f}};
const glm::vec2 kEdges{890.0f, 470.0f}; // half the canvas less the margin
constexpr float kRadius = 42.0f;

struct ClearCase {
    std::string name;
    glm::vec2 position;            // where the pointer would sit
    std::vector<UiRect> cards;
    glm::vec2 cleared;             // where it goes
};

class PointerClearTest : public ::testing::TestWithParam<ClearCase> {};

TEST_P(PointerClearTest, SlidesAlongItsEdgePastTheCards) {
    const ClearCase& c = GetParam();
    EdgePointer at{true, c.position, 90.0f};
    const EdgePointer cleared = DriveInfoHud::ClearOf(at, kEdges, kRadius, c.cards);
    EXPECT_TRUE(cleared.visible);
    EXPECT_NEAR(cleared.position.x, c.cleared.x, 0.01f);
    EXPECT_NEAR(cleared.position.y, c.cleared.y, 0.01f);
    EXPECT_FLOAT_EQ(cleared.degrees, 90.0f); // it still points the same way
}

const ClearCase kClears[] = {
    {"ClearOfThemStaysPut", {890.0f, -200.0f}, {kMapCard, kTotalCard}, {890.0f, -200.0f}},
    // Beside the map: below it is nearer than above, where the total is in the way.
    {"BesideTheMapGoesBelowIt", {890.0f, 250.0f}, {kMapCard, kTotalCard}, {890.0f, 48.0f}},
    {"BetweenMapAndTotalGoesBelowBoth", {890.0f, 400.0f}, {kMapCard, kTotalCard}, {890.0f, 48.0f}},
    // Alone, the map lets it pass above it too, when that is nearer.
    {"NearTheMapsTopGoesAboveIt", {890.0f, 370.0f}, {kMapCard}, {890.0f, 432.0f}},
    // Along the top edge it moves sideways, left of the total.
    {"OnTheTopByTheTotalGoesLeft", {700.0f, 470.0f}, {kMapCard, kTotalCard}, {534.0f, 470.0f}},
    // In the corner the nearest way out along either edge.
    {"InTheCornerTakesTheNearerEdge", {890.0f, 470.0f}, {kMapCard, kTotalCard}, {534.0f, 470.0f}},
    // A card filling the whole edge leaves nowhere to go: it stays.
    {"NowhereClearStays", {890.0f, 0.0f}, {UiRect{{800.0f, -600.0f}, {1000.0f, 600.0f}}}, {890.0f, 0.0f}},
    {"NoCards", {-890.0f, 100.0f}, {}, {-890.0f, 100.0f}},
};

INSTANTIATE_TEST_SUITE_P(Cards, PointerClearTest, ::testing::ValuesIn(kClears), CaseName{});

TEST(PointerClearTest, AHiddenPointerStaysHidden) {
    const EdgePointer cleared = DriveInfoHud::ClearOf({}, kEdges, kRadius, {kMapCard});
    EXPECT_FALSE(cleared.visible);
}

// A time in an Arabic line (shaped as the HUD shapes it: Eastern digits): its digits, the
// colon, the Arabic decimal point and a sign read left to right, in the right-to-left line.
struct ArabicTimeCase {
    std::string name;
    std::string line;                      // logical order, as the HUD writes it
    std::vector<std::u32string> fragments; // each found in the display order, left to right
    bool wordsOnTheRight;                  // the line's Arabic words come first, so stand right of them
};

class ArabicTimeTest : public ::testing::TestWithParam<ArabicTimeCase> {};

TEST_P(ArabicTimeTest, ReadsLeftToRightInsideTheLine) {
    const ArabicTimeCase& c = GetParam();
    const std::u32string shown = Utf8::Decode(ArabicShaper::Shape(c.line, {true, true})).codePoints;
    std::size_t from = 0;
    for (const std::u32string& fragment : c.fragments) {
        const std::size_t at = shown.find(fragment, from);
        ASSERT_NE(at, std::u32string::npos) << "fragment " << (&fragment - c.fragments.data()) << " is not where it reads";
        from = at + fragment.size();
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const bool letter = shown[i] >= 0xFE70 && shown[i] <= 0xFEFF; // Arabic presentation forms
        if (letter && c.wordsOnTheRight) {
            EXPECT_GE(i, from) << "a letter left of the time";
        }
    }
}

const ArabicTimeCase kArabicTimes[] = {
    {"ClockAlone", DriveInfoHud::ArabicLapClock(83.45f), {U"\u0661:\u0662\u0663\u066B\u0664"}, false},
    {"ClockAfterWords", "أفضل لفة " + DriveInfoHud::ArabicLapClock(83.45f), {U"\u0661:\u0662\u0663\u066B\u0664"}, true},
    {"TenMinutesAfterWords", "الزمن " + DriveInfoHud::ArabicLapClock(600.0f), {U"\u0661\u0660:\u0660\u0660\u066B\u0660"}, true},
    // The report's time and, in brackets after it, the best: the first reads rightmost.
    {"TwoClocks",
     DriveInfoHud::ArabicLapClock(83.45f) + "  (الأفضل " + DriveInfoHud::ArabicLapClock(80.0f) + ")",
     {U"(\u0661:\u0662\u0660\u066B\u0660", U"\u0661:\u0662\u0663\u066B\u0664"},
     false},
    // A sign stays on the number's left even where the line reads right to left.
    {"AheadAfterWords", "الفرق " + DriveInfoHud::ArabicDifference(-1.24f), {U"\u2212\u0661\u066B\u0662"}, true},
    {"BehindAlone", DriveInfoHud::ArabicDifference(0.86f), {U"+\u0660\u066B\u0669"}, false},
    // A day as the TV shows it: year, month, day from the left, its hyphens kept between.
    {"DayAfterWords", "أفضل لفة  " + DriveInfoHud::ArabicNumber("2026-12-25"),
     {U"\u0662\u0660\u0662\u0666-\u0661\u0662-\u0662\u0665"}, true},
};

INSTANTIATE_TEST_SUITE_P(Lines, ArabicTimeTest, ::testing::ValuesIn(kArabicTimes), CaseName{});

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
