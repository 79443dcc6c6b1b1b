#pragma once
// TextOptions: how a text is shaped and laid out. Part of the shape cache's key.
#include <string>

#include "platform/ui/text/TextDirection.h"

namespace vornask {

// Horizontal alignment of each line in the layout box. Auto: right for right-to-left
// paragraphs, left otherwise.
enum class TextAlign { Auto, Left, Centre, Right };

struct TextOptions {
    float pixelSize = 32.0f;                       // pixels per em
    float maxWidth = 0.0f;                         // pixels; lines wrap to it, 0 = no wrapping
    TextDirection direction = TextDirection::Auto; // base direction of every paragraph
    TextAlign align = TextAlign::Auto;
    std::string language; // BCP 47 ("ar", "en"); empty: from each run's script
    // Paragraphs made only of Arabic presentation forms (ArabicShaper output) are taken
    // as already in visual order, so they are not reversed a second time.
    bool presentationFormsAreVisual = true;

    bool operator==(const TextOptions&) const = default;
};

} // namespace vornask
