#pragma once
// ColorWheelLook: draws the garage's colour wheel with the canvas's own sprites: a ring
// of hue dots and a square of tiles that blends the wheel's current hue (its material's
// "_Color") to white at the left and black at the bottom. The tiles are retinted
// whenever the hue changes.
#include <vector>

#include "garage/ColorWheelControl.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace vornask {

class ColorWheelLook : public Component {
    VORNASK_COMPONENT(ColorWheelLook, wheel)
public:
    static constexpr int kRingDots = 30;
    static constexpr int kTiles = 7; // per side of the square

    Ref<ColorWheelControl> wheel;

    // Makes the dots and tiles under the wheel's object (its size: `side` canvas units).
    void Build(float side);
    void LateUpdate() override;

    // The colour of the square at (u, v): u 0 left to 1 right, v 0 bottom to 1 top.
    static Color Shade(const Color& hue, float u, float v);

private:
    std::vector<Ref<Image>> mTiles; // row by row from the bottom
    Color mHue{-1.0f, -1.0f, -1.0f, -1.0f};
};

} // namespace vornask
