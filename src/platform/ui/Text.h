#pragma once
// Text: a text label widget. (Layout and drawing belong to the canvas renderer.)
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/TextDisplay.h"

namespace vornask {

class Text : public Component, public TextDisplay {
    VORNASK_COMPONENT(Text, text, color, fontSize, raycastTarget)
public:
    std::string text;
    Color color;
    float fontSize = 36.0f; // reference pixels (1920x1080 canvas)
    bool raycastTarget = true;

    std::string ShownText() const override { return text; }
};

} // namespace vornask
