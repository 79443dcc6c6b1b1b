#pragma once
// Image: a sprite widget with a colour and a fill amount (progress bars, icons). The
// fill shows part of the sprite: a horizontal or vertical span from the fill origin, or
// a sweep around the centre (Radial360) starting at the origin, clockwise or not.
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace vornask {

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Component {
    VORNASK_COMPONENT(Image, sprite, color, fillAmount, fillMethod, fillOrigin, fillClockwise, raycastTarget)
public:
    // fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.
    static constexpr int kOriginLeft = 0, kOriginRight = 1;
    static constexpr int kOriginBottom = 0, kOriginTop = 1;
    static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;

    std::string sprite; // name of a sprite drawn in code
    Color color;        // tint (sRGB), multiplies the sprite's own shading
    float fillAmount = 1.0f; // 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true; // Radial360 only
    bool raycastTarget = true; // takes pointer events (and so blocks what is below)

    // Sets the fill, kept within 0..1 as a player's toolkit does.
    void SetFillAmount(float amount);
    // The origin the fill is drawn from: a horizontal fill in a reading row laid out right
    // to left (UiLayout) starts from the other side.
    int LaidOutFillOrigin() const;
};

} // namespace vornask
