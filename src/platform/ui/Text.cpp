#include "platform/ui/Text.h"

namespace vornask {

Text::Row Text::RowOf(TextAlignment alignment) {
    const int value = static_cast<int>(alignment);
    return value >= static_cast<int>(TextAlignment::LowerAuto)   ? Row::Lower
           : value >= static_cast<int>(TextAlignment::UpperAuto) ? Row::Upper
                                                                  : Row::Middle;
}

Text::Side Text::SideOf(TextAlignment alignment) {
    return static_cast<Side>(static_cast<int>(alignment) % 4);
}

TextAlignment Text::Combine(Row row, Side side) {
    const int first = row == Row::Upper   ? static_cast<int>(TextAlignment::UpperAuto)
                      : row == Row::Lower ? static_cast<int>(TextAlignment::LowerAuto)
                                          : 0;
    return static_cast<TextAlignment>(first + static_cast<int>(side));
}

} // namespace vornask
