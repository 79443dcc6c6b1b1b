#pragma once
// Text: a text label widget. The canvas renderer lays it out with the text shaper (font
// fallback, bidi, wrapping inside the widget's rectangle); `displayOrder` marks text that
// is already in left-to-right display order (what the Arabic shaper writes), which the
// renderer then draws as it stands.
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/TextDisplay.h"

namespace vornask {

enum class TextAlignment { Auto, Left, Center, Right }; // Auto: right for right-to-left text

class Text : public Component, public TextDisplay {
    VORNASK_COMPONENT(Text, text, color, fontSize, alignment, wrap, displayOrder, raycastTarget)
public:
    std::string text;
    Color color;
    float fontSize = 36.0f; // reference pixels (1920x1080 canvas)
    TextAlignment alignment = TextAlignment::Center;
    bool wrap = true;          // break lines to the widget's width
    bool displayOrder = false; // the text is already in display order
    bool raycastTarget = true;

    std::string ShownText() const override { return text; }
};

} // namespace vornask
