/*
 * Takes a paragraph from code points to measured lines of positioned glyph runs. Layout() gets
 * bidi levels, cuts the text into items, shapes each item once with its paragraph as context, and
 * adds the glyph advances up per character for the line breaker. BuildLine() then picks the glyphs
 * of each line out of the shaped items instead of shaping again. Clusters are paragraph indices
 * until BuildLine() turns them into source byte offsets.
 */
#include "platform/ui/text/ParagraphLayout.h"

#include <algorithm>

#include <hb.h>

#include "platform/ui/text/ArabicLetters.h"
#include "platform/ui/text/BidiParagraph.h"
#include "platform/ui/text/LineBreaker.h"

namespace vornask {
namespace {

// An explicit language wins over the script's default. Scripts without a default get
// HB_LANGUAGE_INVALID, which leaves the language unset.
hb_language_t LanguageFor(const TextOptions& options, hb_script_t script) {
    static const hb_language_t arabic = hb_language_from_string("ar", -1);
    static const hb_language_t english = hb_language_from_string("en", -1);
    if (!options.language.empty()) return hb_language_from_string(options.language.c_str(), -1);
    if (script == HB_SCRIPT_ARABIC) return arabic;
    if (script == HB_SCRIPT_LATIN || script == HB_SCRIPT_COMMON) return english;
    return HB_LANGUAGE_INVALID;
}

// Extent of one line from the fonts its runs use (the first font when it has none).
void MeasureLine(ShapedLine& line, const FontLibrary& fonts, float pixelSize) {
    auto include = [&](int font) {
        FontMetrics metrics = fonts.Face(font).Metrics(pixelSize);
        line.ascent = std::max(line.ascent, metrics.ascent);
        line.descent = std::max(line.descent, metrics.descent);
    };
    for (const GlyphRun& run : line.runs) include(run.font);
    if (line.runs.empty() && fonts.Count() > 0) include(0);
    // Without fonts the height is estimated from the size: 20 px gives 16 up and 4 down.
    if (fonts.Count() == 0) line.ascent = pixelSize * 0.8f, line.descent = pixelSize * 0.2f;
}

} // namespace

// Keeps references and a borrowed buffer pointer, so all three arguments must outlive this object.
ParagraphLayout::ParagraphLayout(const FontLibrary& fonts, const TextOptions& options, hb_buffer_t* buffer)
    : mFonts(fonts), mOptions(options), mBuffer(buffer) {}

// A single letter that still has forms to choose decides against it, so mixed text goes through
// normal bidi. Text with neither kind is not visual either.
bool ParagraphLayout::IsVisualArabic(std::u32string_view text) {
    bool forms = false;
    for (char32_t c : text) {
        if (ArabicLetters::HasForms(c)) return false;
        forms = forms || ArabicLetters::IsPresentationForm(c);
    }
    return forms;
}

ParagraphLayout::ItemGlyphs ParagraphLayout::ShapeItem(std::u32string_view text, const TextItem& item) {
    ItemGlyphs result;
    if (mFonts.Count() == 0) return result;
    const FontFace& face = mFonts.Face(item.font);
    // The buffer is shared by all items, so the contents of the last one go first and direction,
    // script and language are set anew below.
    hb_buffer_clear_contents(mBuffer);
    // The whole paragraph goes in as context, so joining across item edges is right.
    hb_buffer_add_utf32(mBuffer, reinterpret_cast<const std::uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(item.begin), static_cast<int>(item.end - item.begin));
    auto script = static_cast<hb_script_t>(item.script);
    // Odd bidi levels run right to left. HarfBuzz returns such glyphs in left-to-right visual
    // order, which BuildLine() relies on when it keeps their order.
    hb_buffer_set_direction(mBuffer, (item.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(mBuffer, script);
    hb_buffer_set_language(mBuffer, LanguageFor(mOptions, script));
    hb_shape(face.HarfBuzzFont(), mBuffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(mBuffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(mBuffer, nullptr);
    float scale = face.Scale(mOptions.pixelSize);
    result.glyphs.resize(count);
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph& glyph = result.glyphs[i];
        glyph.glyphId = infos[i].codepoint;
        // HarfBuzz numbers clusters by position in the whole array passed in, so this is a
        // paragraph index, not one within the item.
        glyph.cluster = infos[i].cluster;
        glyph.xAdvance = static_cast<float>(positions[i].x_advance) * scale;
        // HarfBuzz's y points up; the sign is turned so that positive y points down.
        glyph.yAdvance = static_cast<float>(-positions[i].y_advance) * scale;
        glyph.xOffset = static_cast<float>(positions[i].x_offset) * scale;
        glyph.yOffset = static_cast<float>(-positions[i].y_offset) * scale;
    }
    return result;
}

ParagraphLines ParagraphLayout::Layout(std::u32string_view text, const std::uint32_t* byteOffsets) {
    ParagraphLines result;
    bool visual = mOptions.presentationFormsAreVisual && IsVisualArabic(text);
    BidiParagraph bidi(text, mOptions.direction, visual);
    // For visual text the bidi result is not asked: it counts as right-to-left unless the options
    // say LeftToRight.
    result.rightToLeft = visual ? mOptions.direction != TextDirection::LeftToRight : bidi.IsRightToLeft();

    ItemizedParagraph itemized = TextItemizer::Itemize(text, bidi.Levels(), mFonts);
    result.missing = std::move(itemized.missing);
    std::vector<ItemGlyphs> shaped;
    shaped.reserve(itemized.items.size());
    std::vector<int> itemOf(text.size(), 0);
    std::vector<float> advances(text.size(), 0.0f);
    std::vector<bool> clusterStart(text.size(), false);
    for (std::size_t k = 0; k < itemized.items.size(); ++k) {
        const TextItem& item = itemized.items[k];
        for (std::size_t i = item.begin; i < item.end; ++i) itemOf[i] = static_cast<int>(k);
        // A line may start at an item's edge even if shaping returned no glyphs for it.
        if (item.begin < text.size()) clusterStart[item.begin] = true;
        shaped.push_back(ShapeItem(text, item));
        for (const ShapedGlyph& glyph : shaped.back().glyphs) {
            // A cluster's glyphs add up on its first character. A ligature of characters 3 and 4
            // puts its width on 3 and leaves 4 at zero and not a cluster start, so no line splits
            // it.
            advances[glyph.cluster] += glyph.xAdvance;
            clusterStart[glyph.cluster] = true;
        }
    }

    // Display-order Arabic reads from its right end, so its lines are taken from there.
    const std::vector<LineRange> ranges = visual && result.rightToLeft
                                              ? LineBreaker::BreakFromEnd(text, advances, clusterStart, mOptions.maxWidth)
                                              : LineBreaker::Break(text, advances, clusterStart, mOptions.maxWidth);
    for (const LineRange& range : ranges) {
        // Built only up to visibleEnd, so trailing spaces count neither in the runs nor in the
        // line's width.
        ShapedLine line = BuildLine(itemized.items, shaped, itemOf, bidi, range.begin, range.visibleEnd, byteOffsets);
        line.rightToLeft = result.rightToLeft;
        MeasureLine(line, mFonts, mOptions.pixelSize);
        result.lines.push_back(std::move(line));
    }
    return result;
}

ShapedLine ParagraphLayout::BuildLine(const std::vector<TextItem>& items, const std::vector<ItemGlyphs>& shaped,
                                      const std::vector<int>& itemOf, const BidiParagraph& bidi, std::size_t begin,
                                      std::size_t end, const std::uint32_t* byteOffsets) const {
    ShapedLine line;
    if (end <= begin) return line;
    std::vector<std::uint8_t> levels; // after rule L1, indexed from `begin`
    std::vector<int> order = bidi.VisualOrder(begin, end, &levels);
    std::vector<std::size_t> visualPosition(end - begin);
    // Inverts the order: with begin 10 and order 12, 11, 10, the positions become 2, 1, 0.
    for (std::size_t v = 0; v < order.size(); ++v) visualPosition[static_cast<std::size_t>(order[v]) - begin] = v;

    // Segments: pieces of one item with one level; each is a run of the line.
    struct Segment {
        std::size_t begin, end;
    };
    std::vector<Segment> segments;
    for (std::size_t i = begin; i < end; ++i) {
        // Levels are compared as well as items because rule L1 can change the level of spaces
        // inside an item. Reading i - 1 is within the line, as a segment exists only after the
        // first character.
        bool extend = !segments.empty() && itemOf[i] == itemOf[i - 1] && levels[i - begin] == levels[i - 1 - begin];
        if (extend)
            segments.back().end = i + 1;
        else
            segments.push_back({i, i + 1});
    }
    // Comparing first characters is enough: neighbours of one level stay together in visual order.
    std::sort(segments.begin(), segments.end(), [&](const Segment& a, const Segment& b) {
        return visualPosition[a.begin - begin] < visualPosition[b.begin - begin];
    });

    float x = 0.0f; // pixels
    for (const Segment& segment : segments) {
        const TextItem& item = items[static_cast<std::size_t>(itemOf[segment.begin])];
        GlyphRun run;
        run.font = item.font;
        run.script = item.script;
        run.bidiLevel = levels[segment.begin - begin];
        // Taken from the item, not from the L1 levels, as it is the direction the glyphs were
        // shaped in.
        run.rightToLeft = (item.level & 1) != 0;
        run.x = x;
        run.textBegin = byteOffsets[segment.begin];
        // For a segment that ends the paragraph this reads the extra offset one past the last code
        // point.
        run.textEnd = byteOffsets[segment.end];
        for (const ShapedGlyph& glyph : shaped[static_cast<std::size_t>(itemOf[segment.begin])].glyphs) {
            // Glyphs outside the segment belong to another line or run; those kept stay in shaped
            // order.
            if (glyph.cluster < segment.begin || glyph.cluster >= segment.end) continue;
            ShapedGlyph placed = glyph;
            // Changed on a copy, since other segments of the item still filter the shaped glyphs
            // by paragraph index.
            placed.cluster = byteOffsets[glyph.cluster];
            run.width += placed.xAdvance;
            run.glyphs.push_back(placed);
        }
        x += run.width;
        if (!run.glyphs.empty()) line.runs.push_back(std::move(run));
    }
    line.width = x;
    return line;
}

} // namespace vornask
