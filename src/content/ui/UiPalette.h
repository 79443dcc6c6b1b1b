#pragma once
// UiPalette: the colours (sRGB) the game's screens are built with: dark slate cards,
// a warm orange for the main action and a cool slate for the others, near-white text.
#include "platform/core/Color.h"

namespace vornask {

struct UiPalette {
    static constexpr Color kCard{0.106f, 0.133f, 0.2f, 0.97f};
    static constexpr Color kPrimary{0.91f, 0.35f, 0.12f, 1.0f};  // the action a screen leads to
    static constexpr Color kSecondary{0.25f, 0.3f, 0.41f, 1.0f}; // every other button
    static constexpr Color kBodyText{0.8f, 0.84f, 0.92f, 1.0f};
};

} // namespace vornask
