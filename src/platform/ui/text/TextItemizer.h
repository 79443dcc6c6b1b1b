#pragma once
// TextItemizer: splits a paragraph into items, the pieces HarfBuzz shapes one at a time:
// maximal ranges with one bidi level, one script and one font.
//
// Scripts: characters common to all scripts (spaces, digits, punctuation) and marks take
// the script of the letters before them (or after them, at the start). Fonts: a letter
// takes the first font of the chain that has it; a common character or mark stays in
// the font of the character before it when that font has it, so runs are not broken
// by spaces and digits.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/text/FontLibrary.h"

namespace vornask {

struct TextItem {
    std::size_t begin = 0; // code point range in the paragraph
    std::size_t end = 0;
    std::uint8_t level = 0;   // bidi embedding level; odd: right to left
    std::uint32_t script = 0; // hb_script_t
    int font = 0;             // index in the chain (0 when the chain is empty)
};

struct ItemizedParagraph {
    std::vector<TextItem> items;
    std::vector<char32_t> missing; // characters no font has
};

class TextItemizer {
public:
    static ItemizedParagraph Itemize(std::u32string_view text, const std::vector<std::uint8_t>& levels,
                                     const FontLibrary& fonts);
    // Format controls and similar characters that are never drawn (not "missing").
    static bool IsInvisible(char32_t c);
};

} // namespace vornask
