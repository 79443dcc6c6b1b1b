#pragma once
// ParagraphLayout: one paragraph from code points to lines of glyph runs: bidi levels
// (FriBiDi), items (script and font), shaping of each item (HarfBuzz), wrapping, and the
// runs of each line put in visual order. Alignment and line placement are left to the
// caller (TextShaper), which knows the whole text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/text/FontLibrary.h"
#include "platform/ui/text/ShapedText.h"
#include "platform/ui/text/TextItemizer.h"
#include "platform/ui/text/TextOptions.h"

struct hb_buffer_t;

namespace vornask {

class BidiParagraph;

struct ParagraphLines {
    std::vector<ShapedLine> lines; // x and baseline still 0
    std::vector<char32_t> missing; // characters no font has
    bool rightToLeft = false;
};

class ParagraphLayout {
public:
    // `byteOffsets`: the source byte offset of each code point of `text` (plus one past
    // the end), for the glyphs' clusters. `buffer` is a reusable HarfBuzz buffer.
    ParagraphLayout(const FontLibrary& fonts, const TextOptions& options, hb_buffer_t* buffer);

    ParagraphLines Layout(std::u32string_view text, const std::uint32_t* byteOffsets);

    // Paragraphs with presentation forms and no letter still in its base form: already
    // shaped (by the ArabicShaper) and in visual order.
    static bool IsVisualArabic(std::u32string_view text);

private:
    // One item's glyphs; clusters are paragraph code point indices.
    struct ItemGlyphs {
        std::vector<ShapedGlyph> glyphs;
    };

    ItemGlyphs ShapeItem(std::u32string_view text, const TextItem& item);
    ShapedLine BuildLine(const std::vector<TextItem>& items, const std::vector<ItemGlyphs>& shaped,
                         const std::vector<int>& itemOf, const BidiParagraph& bidi, std::size_t begin, std::size_t end,
                         const std::uint32_t* byteOffsets) const;

    const FontLibrary& mFonts;
    const TextOptions& mOptions;
    hb_buffer_t* mBuffer;
};

} // namespace vornask
