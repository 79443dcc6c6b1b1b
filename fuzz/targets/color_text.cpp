// A stored paint colour: any text reads as a colour with every channel in 0..1, and the
// colour's own text reads back as the same colour.
#include "FuzzTarget.h"
#include "flow/ColorText.h"

VORNASK_FUZZ_TARGET(color_text) {
    using namespace vornask;
    Color color = ColorText::FromText(std::string(input));
    for (float channel : {color.r, color.g, color.b, color.a}) FuzzCheck(channel >= 0.0f && channel <= 1.0f);
    const std::string text = ColorText::ToText(color);
    FuzzCheck(text.size() == 6);
    Color again = ColorText::FromText(text);
    FuzzCheck(again.r == color.r && again.g == color.g && again.b == color.b);
}
