#pragma once
// HeadingArrows: small arrow pictures pointing every way, made once a run in code, so a
// widget that must turn (the car on the minimap, the pointer to the next gate) swaps its
// RawImage's texture instead of drawing anything per frame (UI quads do not rotate).
// kTurns arrows, the first pointing up the screen, each next one turned clockwise.
#include <array>
#include <memory>

#include "platform/core/Color.h"

namespace vornask {

class Texture;

class HeadingArrows {
public:
    static constexpr int kTurns = 32;
    static constexpr int kPixels = 48; // a side

    explicit HeadingArrows(const Color& color);
    // The arrow nearest to `degrees` clockwise from up the screen (any value; wraps).
    const std::shared_ptr<Texture>& Pointing(float degrees) const;
    static int Index(float degrees);

private:
    std::array<std::shared_ptr<Texture>, kTurns> mArrows;
};

} // namespace vornask
