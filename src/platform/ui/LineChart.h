#pragma once
// LineChart: a small chart drawn in code:
// any number of lines (each with its own colour and its own vertical range, so a score in
// thousands and a speed in km/h share one picture), vertical bands shaded behind them
// (stretches of the x axis), and a baseline. Each line's y range is its `low`..`high`,
// or the range of its own points when they are equal. Points outside the x range and
// points that are not finite are left out (a gap in the line). Lines are anti-aliased,
// `width` output pixels wide. Draw() makes the picture as RGBA pixels (straight alpha,
// sRGB, rows from the top), which a RawImage shows once they are made a Texture (the
// renderer's; this folder does not depend on it). Nothing is drawn per frame.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace vornask {

struct ChartLine {
    std::vector<glm::vec2> points; // x along the chart, y in the line's own units
    Color color;
    float width = 3.0f;            // pixels
    float low = 0.0f, high = 0.0f; // y range; equal: the points' own range
};

struct ChartPixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    Color At(int x, int y) const; // (0,0) is the top left
};

struct ChartBand {
    float from = 0.0f, to = 0.0f; // x
    Color color{1.0f, 1.0f, 1.0f, 0.2f};
};

class LineChart : public Component {
    VORNASK_COMPONENT(LineChart, xLow, xHigh, background, baseline)
public:
    std::vector<ChartLine> lines;
    std::vector<ChartBand> bands;
    float xLow = 0.0f, xHigh = 1.0f;
    Color background{0.0f, 0.0f, 0.0f, 0.0f};
    Color baseline{1.0f, 1.0f, 1.0f, 0.5f};

    // The chart, `width` x `height` pixels (each clamped to 1..4096).
    ChartPixels Draw(int width, int height) const;
};

} // namespace vornask
