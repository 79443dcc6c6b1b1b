/*
 * Draws one unit-square design in two forms from the same constants. Pixels turns each pixel
 * centre's signed distance to the arc, the letter and the tile into coverage, and blends the
 * colours over a vertical gradient. Svg writes the shapes as vector elements on a 256-unit box. A
 * changed constant reaches both forms, but a change to the distance functions has to be repeated
 * by hand in Svg.
 */
#include "content/icon/GameIcon.h"

#include <algorithm>
#include <cmath>

namespace vornask {
namespace {

// The design in a unit square, y down.
constexpr float kCornerRadius = 0.19f;
constexpr float kStrokeHalfWidth = 0.065f;
constexpr float kVLeftX = 0.27f, kVRightX = 0.73f, kVTopY = 0.2f, kVBottomX = 0.5f, kVBottomY = 0.64f;
constexpr float kArcCentreX = 0.5f, kArcCentreY = 0.2f, kArcRadius = 0.6f, kArcHalfWidth = 0.045f;
// With y down the angle grows clockwise on screen, so the arc runs from lower right to lower left.
// The two angles add up to about pi, which makes it symmetrical, and its lowest point is y = 0.2 +
// 0.6 = 0.8.
constexpr float kArcFrom = 0.62f, kArcTo = 2.52f; // radians, measured from +x towards +y

struct Rgb {
    float r, g, b;
};
constexpr Rgb kTileTop{0.10f, 0.14f, 0.26f};
constexpr Rgb kTileBottom{0.24f, 0.08f, 0.33f};
constexpr Rgb kLetter{0.97f, 0.97f, 0.98f};
constexpr Rgb kArc{1.0f, 0.48f, 0.10f};

// Signed distance to the tile's edge, negative inside. The point is folded into one quadrant and
// measured against a square shrunk by the corner radius, then the radius is taken off. The centre
// gives 0 - 0.31 - 0.19 = -0.5; the corner (0, 0) gives 0.269 - 0.19 = 0.079, so it is outside.
float RoundedSquareDistance(float x, float y) {
    const float qx = std::abs(x - 0.5f) - (0.5f - kCornerRadius);
    const float qy = std::abs(y - 0.5f) - (0.5f - kCornerRadius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - kCornerRadius;
}

// Clamping the projection to the segment's ends gives the stroke round caps. The ends must differ,
// or the division is by zero.
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// Clamping the angle measures points past either end to that end, which rounds the caps. Points
// above the centre get negative angles and go to the kArcFrom end; both ends lie about 0.35 lower,
// so such points stay uncovered.
float ArcDistance(float x, float y) {
    const float angle = std::atan2(y - kArcCentreY, x - kArcCentreX);
    const float clamped = std::clamp(angle, kArcFrom, kArcTo);
    const float px = kArcCentreX + kArcRadius * std::cos(clamped);
    const float py = kArcCentreY + kArcRadius * std::sin(clamped);
    return std::hypot(x - px, y - py) - kArcHalfWidth;
}

// Coverage of a shape from its signed distance, over about one pixel.
float Coverage(float distance, float pixel) { return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f); }

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

} // namespace

std::vector<std::uint8_t> GameIcon::Pixels(int size) {
    // At least one pixel, so the division below never meets zero.
    size = std::max(size, 1);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    const float pixel = 1.0f / static_cast<float>(size);
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const float x = (static_cast<float>(column) + 0.5f) * pixel;
            const float y = (static_cast<float>(row) + 0.5f) * pixel;
            Rgb colour = Mix(kTileTop, kTileBottom, y);
            // The smaller distance joins both strokes into one shape, so their shared bottom
            // corner is not blended twice.
            const float letter = std::min(SegmentDistance(x, y, kVLeftX, kVTopY, kVBottomX, kVBottomY),
                                          SegmentDistance(x, y, kVRightX, kVTopY, kVBottomX, kVBottomY)) -
                                 kStrokeHalfWidth;
            // The arc is blended before the letter, so the letter stays on top wherever they meet.
            colour = Mix(colour, kArc, Coverage(ArcDistance(x, y), pixel));
            colour = Mix(colour, kLetter, Coverage(letter, pixel));
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(row) * size + column) * 4];
            out[0] = Byte(colour.r);
            out[1] = Byte(colour.g);
            out[2] = Byte(colour.b);
            // Alpha comes from the tile alone, which cuts off whatever part of the arc passes its
            // rounded edge.
            out[3] = Byte(Coverage(RoundedSquareDistance(x, y), pixel));
        }
    }
    return rgba;
}

std::string GameIcon::Svg() {
    // Rounds to whole view-box units: the corner radius 0.19 gives 48.64, written as 49.
    auto unit = [](float v) { return std::to_string(static_cast<int>(std::lround(v * 256.0f))); };
    auto hex = [](Rgb c) {
        static const char* digits = "0123456789abcdef";
        std::string text = "#";
        for (float part : {c.r, c.g, c.b}) {
            const int value = Byte(part);
            // High digit first: a part of 0.48 becomes 122, written as "7a".
            text += digits[value >> 4];
            text += digits[value & 15];
        }
        return text;
    };
    const float ax = kArcCentreX + kArcRadius * std::cos(kArcFrom), ay = kArcCentreY + kArcRadius * std::sin(kArcFrom);
    const float bx = kArcCentreX + kArcRadius * std::cos(kArcTo), by = kArcCentreY + kArcRadius * std::sin(kArcTo);
    std::string svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
    svg += "  <defs><linearGradient id=\"tile\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
           "<stop offset=\"0\" stop-color=\"" + hex(kTileTop) + "\"/><stop offset=\"1\" stop-color=\"" +
           hex(kTileBottom) + "\"/></linearGradient></defs>\n";
    svg += "  <rect width=\"256\" height=\"256\" rx=\"" + unit(kCornerRadius) + "\" fill=\"url(#tile)\"/>\n";
    // The flags "0 0 1" depend on the angles: the span of 1.9 radians is below pi, so the small
    // arc is meant, and the angle grows clockwise, so the sweep is 1.
    svg += "  <path d=\"M " + unit(ax) + " " + unit(ay) + " A " + unit(kArcRadius) + " " + unit(kArcRadius) +
           " 0 0 1 " + unit(bx) + " " + unit(by) + "\" fill=\"none\" stroke=\"" + hex(kArc) + "\" stroke-width=\"" +
           unit(2 * kArcHalfWidth) + "\" stroke-linecap=\"round\"/>\n";
    svg += "  <polyline points=\"" + unit(kVLeftX) + "," + unit(kVTopY) + " " + unit(kVBottomX) + "," +
           unit(kVBottomY) + " " + unit(kVRightX) + "," + unit(kVTopY) + "\" fill=\"none\" stroke=\"" + hex(kLetter) +
           "\" stroke-width=\"" + unit(2 * kStrokeHalfWidth) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
    svg += "</svg>\n";
    return svg;
}

const std::vector<int>& GameIcon::ThemeSizes() {
    static const std::vector<int> sizes{16, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

} // namespace vornask
