#pragma once
// ColorText: the stored text form of a paint colour: six uppercase hexadecimal digits,
// red, green, blue (orange is FF8000). Alpha is not stored.
#include <string>

#include "platform/core/Color.h"

namespace vornask {

class ColorText {
public:
    // Each channel clamped to 0..1, times 255, rounded half to even.
    static std::string ToText(const Color& color);
    // Characters 0-5 as three hexadecimal bytes (either case), alpha 1; characters
    // beyond the sixth are ignored. A text that is too short or not hexadecimal reads
    // its bad channels as 0 (and is logged).
    static Color FromText(const std::string& text);
};

} // namespace vornask
