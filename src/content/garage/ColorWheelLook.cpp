/*
 * Build makes the ring and the tiles once, and LateUpdate retints the tiles through Shade when the
 * wheel's hue has changed. Build has to run before the first retint, because the tiles are looked
 * up by row and column in the list it fills.
 */
#include "content/garage/ColorWheelLook.h"

#include <cmath>

#include "content/ui/UiBuilder.h"
#include "platform/core/Units.h"

namespace vornask {

Color ColorWheelLook::Shade(const Color& hue, float u, float v) {
    // As the wheel picks: towards white by (1 - u), then towards black by (1 - v).
    float white = 1.0f - u, black = 1.0f - v;
    // A hue channel of 0 at u 0.5 and v 0.5 is lifted to 0.5 by the white, then halved to 0.25 by
    // the black.
    auto channel = [&](float c) { return (c + (1.0f - c) * white) * (1.0f - black); };
    return {channel(hue.r), channel(hue.g), channel(hue.b), 1.0f};
}

void ColorWheelLook::Build(float side) {
    GameObject& root = GetGameObject();
    const float h = side * 0.5f;
    for (int i = 0; i < kRingDots; ++i) {
        float angle = units::kTwoPi * static_cast<float>(i) / kRingDots;
        // Sine on x and cosine on y put angle 0 at the top and run clockwise, 12 degrees a dot.
        glm::vec2 at{std::sin(angle) * h * 0.875f, std::cos(angle) * h * 0.875f};
        Image& dot = UiBuilder::MakeImage(root, "Hue" + std::to_string(i), "circle", UiPlace::At(at, glm::vec2(h * 0.24f)));
        dot.color = ColorWheelControl::HueColor(angle);
        dot.raycastTarget = false;
    }
    const float tile = h / kTiles; // the square spans h
    for (int row = 0; row < kTiles; ++row)
        for (int column = 0; column < kTiles; ++column) {
            // With side 280, h is 140 and a tile 20, so the centres run from -60 to 60.
            glm::vec2 at{-0.5f * h + (column + 0.5f) * tile, -0.5f * h + (row + 0.5f) * tile};
            Image& cell = UiBuilder::MakeImage(root, "Shade" + std::to_string(row * kTiles + column), "",
                                               UiPlace::At(at, glm::vec2(tile + 0.5f)));
            cell.raycastTarget = false;
            mTiles.emplace_back(cell);
        }
}

void ColorWheelLook::LateUpdate() {
    if (!wheel || !wheel->WheelMaterial()) return;
    glm::vec4 c = wheel->WheelMaterial()->Color();
    Color hue{c.r, c.g, c.b, 1.0f};
    // The stored hue starts at -1, so the first real colour always gets through.
    if (hue.r == mHue.r && hue.g == mHue.g && hue.b == mHue.b) return;
    mHue = hue;
    for (int row = 0; row < kTiles; ++row)
        for (int column = 0; column < kTiles; ++column)
            if (const Ref<Image>& cell = mTiles[row * kTiles + column])
                cell->color = Shade(hue, (column + 0.5f) / kTiles, (row + 0.5f) / kTiles);
}

} // namespace vornask
