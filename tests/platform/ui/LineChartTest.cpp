// The line chart, checked on its picture: where each line's pixels land, the shaded
// bands, and the points it must leave out.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "platform/ui/LineChart.h"

namespace vornask::test {
namespace {

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr int kW = 200, kH = 100;

bool IsColour(const Color& pixel, const Color& want) {
    return pixel.a > 0.9f && std::abs(pixel.r - want.r) < 0.1f && std::abs(pixel.g - want.g) < 0.1f &&
           std::abs(pixel.b - want.b) < 0.1f;
}

// The row (from the top) where column x shows the colour most strongly; -1 if nowhere.
int RowOf(const ChartPixels& picture, int x, const Color& want) {
    for (int y = 0; y < picture.height; ++y)
        if (IsColour(picture.At(x, y), want)) return y;
    return -1;
}

LineChart Chart() {
    LineChart chart;
    chart.xLow = 0.0f;
    chart.xHigh = 100.0f;
    chart.baseline = {0.0f, 0.0f, 0.0f, 0.0f}; // out of the way unless a case wants it
    return chart;
}

TEST(LineChartTest, ARisingLineRunsFromBottomLeftToTopRight) {
    LineChart chart = Chart();
    chart.lines.push_back({{{0.0f, 0.0f}, {100.0f, 10.0f}}, kRed});
    ChartPixels picture = chart.Draw(kW, kH);
    ASSERT_EQ(picture.rgba.size(), static_cast<std::size_t>(kW * kH * 4));
    EXPECT_GT(RowOf(picture, 5, kRed), 85);
    EXPECT_NEAR(RowOf(picture, kW / 2, kRed), kH / 2, 3);
    EXPECT_LT(RowOf(picture, kW - 5, kRed), 15);
    EXPECT_EQ(picture.At(5, 5).a, 0.0f); // far from the line: the clear background
}

TEST(LineChartTest, EachLineHasItsOwnVerticalRange) {
    LineChart chart = Chart();
    chart.lines.push_back({{{0.0f, 0.0f}, {100.0f, 5000.0f}}, kRed});   // points in thousands
    chart.lines.push_back({{{0.0f, 120.0f}, {100.0f, 20.0f}}, kBlue});  // km/h, falling
    ChartPixels picture = chart.Draw(kW, kH);
    EXPECT_LT(RowOf(picture, kW - 5, kRed), 15);
    EXPECT_GT(RowOf(picture, kW - 5, kBlue), 85);
    EXPECT_LT(RowOf(picture, 5, kBlue), 15);
}

TEST(LineChartTest, AFixedRangeClampsPointsBeyondIt) {
    LineChart chart = Chart();
    chart.lines.push_back({{{0.0f, 50.0f}, {100.0f, 50.0f}}, kRed, 3.0f, 0.0f, 100.0f});
    chart.lines.push_back({{{0.0f, 500.0f}, {100.0f, 500.0f}}, kBlue, 3.0f, 0.0f, 100.0f});
    ChartPixels picture = chart.Draw(kW, kH);
    EXPECT_NEAR(RowOf(picture, kW / 2, kRed), kH / 2, 3);
    EXPECT_LT(RowOf(picture, kW / 2, kBlue), 6); // held at the top, still in the picture
}

TEST(LineChartTest, BandsShadeOnlyTheirStretch) {
    LineChart chart = Chart();
    chart.bands.push_back({25.0f, 50.0f, {0.0f, 1.0f, 0.0f, 0.5f}});
    ChartPixels picture = chart.Draw(kW, kH);
    EXPECT_NEAR(picture.At(75, kH / 2).a, 0.5f, 0.02f); // x = 37.5
    EXPECT_GT(picture.At(75, kH / 2).g, 0.9f);
    EXPECT_EQ(picture.At(30, kH / 2).a, 0.0f);          // x = 15
    EXPECT_EQ(picture.At(120, kH / 2).a, 0.0f);         // x = 60
}

TEST(LineChartTest, LinesAreDrawnOverBands) {
    LineChart chart = Chart();
    chart.bands.push_back({0.0f, 100.0f, {0.0f, 1.0f, 0.0f, 0.6f}});
    chart.lines.push_back({{{0.0f, 1.0f}, {100.0f, 1.0f}}, kRed, 4.0f, 0.0f, 2.0f});
    ChartPixels picture = chart.Draw(kW, kH);
    EXPECT_TRUE(IsColour(picture.At(kW / 2, kH / 2), kRed));
}

TEST(LineChartTest, TheBaselineRunsAlongTheBottom) {
    LineChart chart = Chart();
    chart.baseline = kBlue;
    ChartPixels picture = chart.Draw(kW, kH);
    EXPECT_GT(picture.At(kW / 2, kH - 1).b, 0.9f);
    EXPECT_GT(picture.At(kW / 2, kH - 1).a, 0.4f);
    EXPECT_EQ(picture.At(kW / 2, kH / 2).a, 0.0f);
}

struct GapCase {
    std::string name;
    glm::vec2 middle; // the point between (0, 0) and (100, 10)
};

class LineChartGapTest : public ::testing::TestWithParam<GapCase> {};

// A point the chart cannot place breaks the line on both sides of it, and nothing
// is drawn for it anywhere.
TEST_P(LineChartGapTest, APointThatCannotBePlacedLeavesAGap) {
    LineChart chart = Chart();
    chart.lines.push_back({{{0.0f, 0.0f}, {10.0f, 1.0f}, GetParam().middle, {90.0f, 9.0f}, {100.0f, 10.0f}}, kRed, 3.0f, 0.0f, 10.0f});
    ChartPixels picture = chart.Draw(kW, kH);
    EXPECT_NE(RowOf(picture, 10, kRed), -1);       // x = 5, between the first two points
    EXPECT_EQ(RowOf(picture, kW / 2, kRed), -1);   // x = 50, inside the gap
    EXPECT_NE(RowOf(picture, kW - 10, kRed), -1);  // x = 95
}

const GapCase kGaps[] = {
    {"NotANumber", {50.0f, std::nanf("")}},
    {"Infinite", {std::numeric_limits<float>::infinity(), 5.0f}},
    {"BeforeTheRange", {-20.0f, 5.0f}},
    {"PastTheRange", {150.0f, 5.0f}},
};

INSTANTIATE_TEST_SUITE_P(Points, LineChartGapTest, ::testing::ValuesIn(kGaps), CaseName{});

TEST(LineChartTest, NothingToDrawGivesAClearPictureOfTheAskedSize) {
    LineChart empty = Chart();
    empty.lines.push_back({{}, kRed});
    empty.lines.push_back({{{std::nanf(""), 1.0f}}, kBlue});
    ChartPixels picture = empty.Draw(kW, kH);
    for (int y = 0; y < kH; y += 7)
        for (int x = 0; x < kW; x += 7) ASSERT_EQ(picture.At(x, y).a, 0.0f) << x << "," << y;
    LineChart noRange = Chart();
    noRange.xHigh = noRange.xLow;
    noRange.lines.push_back({{{0.0f, 0.0f}, {100.0f, 10.0f}}, kRed});
    EXPECT_EQ(RowOf(noRange.Draw(kW, kH), kW / 2, kRed), -1);
    EXPECT_EQ(Chart().Draw(0, -5).rgba.size(), 4u); // clamped to one pixel
}

} // namespace
} // namespace vornask::test
