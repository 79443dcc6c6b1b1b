#pragma once
// Text: a text label widget. The canvas renderer lays it out with the text shaper (font
// fallback, bidi, wrapping inside the widget's rectangle); `displayOrder` marks text that
// is already in left-to-right display order (what the Arabic shaper writes), which the
// renderer then draws as it stands.
//
// The alignment places the block of lines in the rectangle: a row (upper, middle,
// lower) and a side (left, centre, right, or Auto: right for right-to-left text). What
// does not fit the rectangle overflows it, is cut at its edge (Clip), or is left out
// whole (Truncate: lines that do not fit its height, glyphs that do not fit its width).
// Best fit picks the largest font size between the minimum and the maximum at which
// the text fits the rectangle. In a reading row laid out right to left (UiLayout) the
// left and right sides swap with the row: a side names where the reading starts or ends.
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/TextDisplay.h"

namespace vornask {

// The middle row keeps the short names (Auto, Left, Center, Right).
enum class TextAlignment {
    Auto,
    Left,
    Center,
    Right,
    UpperAuto,
    UpperLeft,
    UpperCenter,
    UpperRight,
    LowerAuto,
    LowerLeft,
    LowerCenter,
    LowerRight,
    MiddleAuto = Auto,
    MiddleLeft = Left,
    MiddleCenter = Center,
    MiddleRight = Right,
};

enum class TextOverflow { Overflow, Clip, Truncate };

class Text : public Component, public TextDisplay {
    VORNASK_COMPONENT(Text, text, color, fontSize, alignment, wrap, horizontalOverflow, verticalOverflow, bestFit,
                      minFontSize, maxFontSize, displayOrder, raycastTarget)
public:
    enum class Row { Upper, Middle, Lower };
    enum class Side { Auto, Left, Center, Right };

    std::string text;
    Color color;
    float fontSize = 36.0f; // reference pixels (1920x1080 canvas)
    TextAlignment alignment = TextAlignment::Center;
    bool wrap = true; // break lines to the widget's width
    TextOverflow horizontalOverflow = TextOverflow::Overflow; // lines wider than the rectangle
    TextOverflow verticalOverflow = TextOverflow::Overflow;   // lines below (or above) the rectangle
    bool bestFit = false;
    float minFontSize = 10.0f; // reference pixels, best fit only
    float maxFontSize = 40.0f;
    bool displayOrder = false; // the text is already in display order
    bool raycastTarget = true;

    std::string ShownText() const override { return text; }

    // The side the text is laid out to: its alignment's, Left and Right swapped while it
    // is mirrored in a reading row.
    Side LaidOutSide() const;

    static Row RowOf(TextAlignment alignment);
    static Side SideOf(TextAlignment alignment);
    static TextAlignment Combine(Row row, Side side);
};

} // namespace vornask
