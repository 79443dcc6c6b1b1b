/*
 * Paints a chart in memory as float colours and rounds it to bytes at the end. Draw lays down the
 * background, then the bands, the baseline and the lines in list order, so later paint covers
 * earlier paint. A stroke is first gathered as coverage, one float per pixel, and then blended
 * with its colour in a single pass.
 */
#include "platform/ui/LineChart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>

#include "platform/ui/CoverageLayer.h"

namespace vornask {
namespace {

// Straight-alpha RGBA in floats, painted "over" layer by layer.
class Picture {
public:
    Picture(int width, int height, const Color& fill) : mWidth(width), mHeight(height), mPixels(static_cast<std::size_t>(width) * height, fill) {}

    // Colours are not premultiplied, so the weighted sum is divided by the resulting alpha.
    // Half-transparent white over opaque black gives alpha 1 and grey 0.5; over a fully
    // transparent pixel it keeps its white and alpha 0.5. The test on outA prevents a division by
    // zero.
    void Over(int x, int y, const Color& color, float coverage) {
        if (x < 0 || y < 0 || x >= mWidth || y >= mHeight || coverage <= 0.0f) return;
        Color& dst = mPixels[static_cast<std::size_t>(y) * mWidth + x];
        float a = color.a * std::min(coverage, 1.0f);
        float outA = a + dst.a * (1.0f - a);
        if (outA <= 0.0f) return;
        auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1.0f - a)) / outA; };
        dst = {mix(color.r, dst.r), mix(color.g, dst.g), mix(color.b, dst.b), outA};
    }

    void Columns(float x0, float x1, const Color& color) {
        int from = std::max(0, static_cast<int>(std::floor(x0))), to = std::min(mWidth - 1, static_cast<int>(std::ceil(x1)));
        for (int x = from; x <= to; ++x) {
            // The share of this pixel column that the band covers. A band from 1.5 to 3.25 gives
            // column 1 a half, column 2 the whole and column 3 a quarter.
            float cover = std::clamp(std::min(x1, x + 1.0f) - std::max(x0, static_cast<float>(x)), 0.0f, 1.0f);
            for (int y = 0; y < mHeight; ++y) Over(x, y, color, cover);
        }
    }

    void Segment(glm::vec2 a, glm::vec2 b, float radius, std::vector<float>& layer) const {
        CoverageLayer::Segment(mWidth, mHeight, a, b, radius, layer);
    }

    // The layer must hold width times height values, row by row; its size is not checked.
    void Layer(const std::vector<float>& layer, const Color& color) {
        for (int y = 0; y < mHeight; ++y)
            for (int x = 0; x < mWidth; ++x) Over(x, y, color, layer[static_cast<std::size_t>(y) * mWidth + x]);
    }

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> rgba(mPixels.size() * 4);
        // Clamped before the cast, since a value outside 0..255 would not fit the byte. 0.5
        // becomes 127.5 and rounds to 128.
        auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        for (std::size_t i = 0; i < mPixels.size(); ++i) {
            rgba[i * 4 + 0] = byte(mPixels[i].r);
            rgba[i * 4 + 1] = byte(mPixels[i].g);
            rgba[i * 4 + 2] = byte(mPixels[i].b);
            rgba[i * 4 + 3] = byte(mPixels[i].a);
        }
        return rgba;
    }

private:
    int mWidth, mHeight;
    std::vector<Color> mPixels;
};

bool Finite(glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

} // namespace

Color ChartPixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0.0f, 0.0f, 0.0f, 0.0f};
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return Color::FromBytes(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}

ChartPixels LineChart::Draw(int width, int height) const {
    width = std::clamp(width, 1, 4096);
    height = std::clamp(height, 1, 4096);
    Picture picture(width, height, background);
    const float span = xHigh - xLow;
    // Written as a negation so that a NaN span is caught too. The result is then the plain
    // background.
    if (!(span > 0.0f) || !std::isfinite(span)) return {width, height, picture.Bytes()};
    const float inset = 2.0f; // pixels kept clear at the top and bottom, so a line at its extremes shows whole
    auto toX = [&](float x) { return (x - xLow) / span * static_cast<float>(width); };

    // Band ends are cut to the x range. A band wholly outside it ends up with its start past its
    // end, and Columns then has no column to visit.
    for (const ChartBand& band : bands)
        if (band.to > band.from) picture.Columns(toX(std::max(band.from, xLow)), toX(std::min(band.to, xHigh)), band.color);

    std::vector<float> base(static_cast<std::size_t>(width) * height, 0.0f);
    picture.Segment({0.0f, height - 1.0f}, {static_cast<float>(width), height - 1.0f}, 0.5f, base);
    picture.Layer(base, baseline);

    for (const ChartLine& line : lines) {
        float low = line.low, high = line.high;
        if (!(high > low)) {
            bool any = false;
            // The range comes from the finite points, including those outside the x range that are
            // not drawn.
            for (glm::vec2 p : line.points)
                if (Finite(p)) {
                    low = any ? std::min(low, p.y) : p.y;
                    high = any ? std::max(high, p.y) : p.y;
                    any = true;
                }
            if (!any) continue;
            if (!(high > low)) high = low + 1.0f; // a flat line sits on the baseline
        }
        // y is flipped because rows run from the top. With a range of 0..100 and a height of 104,
        // a y of 25 gives t 0.25 and row 2 + 0.75 * 100 = 77. Values beyond the range are held at
        // its edge.
        auto toPixel = [&](glm::vec2 p) {
            float t = std::clamp((p.y - low) / (high - low), 0.0f, 1.0f);
            return glm::vec2(toX(p.x), inset + (1.0f - t) * (static_cast<float>(height) - 2.0f * inset));
        };
        auto usable = [&](glm::vec2 p) { return Finite(p) && p.x >= xLow && p.x <= xHigh; };
        // One layer for the whole line, so its colour is blended once per pixel and a translucent
        // line does not build up where its segments meet.
        std::vector<float> layer(static_cast<std::size_t>(width) * height, 0.0f);
        const float radius = std::max(0.5f, line.width * 0.5f);
        // A segment needs both ends usable, so a point with no usable neighbour leaves no mark.
        for (std::size_t i = 1; i < line.points.size(); ++i)
            if (usable(line.points[i - 1]) && usable(line.points[i]))
                picture.Segment(toPixel(line.points[i - 1]), toPixel(line.points[i]), radius, layer);
        picture.Layer(layer, line.color);
    }
    return {width, height, picture.Bytes()};
}

} // namespace vornask
