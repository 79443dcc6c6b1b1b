/*
 * Splits an alignment into row and side and joins them again by arithmetic. This relies on
 * TextAlignment running in blocks of four, in the order of Side: middle from 0, upper from 4,
 * lower from 8.
 */
#include "platform/ui/Text.h"

#include "platform/ui/UiLayout.h"

namespace vornask {

Text::Side Text::LaidOutSide() const {
    const Side side = SideOf(alignment);
    // Auto and Center name no fixed end, so mirroring leaves them alone.
    if ((side != Side::Left && side != Side::Right) || !UiLayout::Mirrored(GetGameObject())) return side;
    return side == Side::Left ? Side::Right : Side::Left;
}

Text::Row Text::RowOf(TextAlignment alignment) {
    const int value = static_cast<int>(alignment);
    return value >= static_cast<int>(TextAlignment::LowerAuto)   ? Row::Lower
           : value >= static_cast<int>(TextAlignment::UpperAuto) ? Row::Upper
                                                                  : Row::Middle;
}

Text::Side Text::SideOf(TextAlignment alignment) {
    // UpperRight is 7, and 7 % 4 is 3, which is Right.
    return static_cast<Side>(static_cast<int>(alignment) % 4);
}

TextAlignment Text::Combine(Row row, Side side) {
    const int first = row == Row::Upper   ? static_cast<int>(TextAlignment::UpperAuto)
                      : row == Row::Lower ? static_cast<int>(TextAlignment::LowerAuto)
                                          : 0;
    return static_cast<TextAlignment>(first + static_cast<int>(side));
}

} // namespace vornask
