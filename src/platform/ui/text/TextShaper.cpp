/*
 * Turns UTF-8 text into placed lines, going through the cache first. A miss is decoded, cut into
 * paragraphs and laid out one paragraph at a time. Positions come last, because aligning without a
 * wrap width needs the widest line of the whole text. The HarfBuzz buffer and the set of reported
 * characters are shared by all calls.
 */
#include "platform/ui/text/TextShaper.h"

#include <algorithm>
#include <cstdio>

#include <hb.h>

#include "platform/core/Log.h"
#include "platform/ui/text/ParagraphLayout.h"
#include "platform/ui/text/Utf8.h"

namespace vornask {
namespace {

bool IsParagraphBreak(char32_t c) { return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029; }

float AlignOffset(TextAlign align, bool rightToLeft, float boxWidth, float lineWidth) {
    if (align == TextAlign::Auto) align = rightToLeft ? TextAlign::Right : TextAlign::Left;
    switch (align) {
    case TextAlign::Centre: return (boxWidth - lineWidth) * 0.5f;
    case TextAlign::Right: return boxWidth - lineWidth;
    default: return 0.0f;
    }
}

} // namespace

// The font library is held by reference and must outlive the shaper.
TextShaper::TextShaper(const FontLibrary& fonts, std::size_t cacheCapacity)
    : mFonts(fonts), mCache(cacheCapacity), mCachedRevision(fonts.Revision()), mBuffer(hb_buffer_create()) {}

TextShaper::~TextShaper() { hb_buffer_destroy(mBuffer); }

std::shared_ptr<const ShapedText> TextShaper::Shape(std::string_view text, const TextOptions& options) {
    // This check has to come before the lookup, or a result shaped with the old chain could be
    // returned.
    if (mCachedRevision != mFonts.Revision()) { // the chain changed: every result is stale
        mCache.Clear();
        mCachedRevision = mFonts.Revision();
    }
    if (auto cached = mCache.Find(text, options)) return cached;
    auto shaped = std::make_shared<const ShapedText>(ShapeUncached(text, options));
    mCache.Insert(text, options, shaped);
    return shaped;
}

ShapedText TextShaper::ShapeUncached(std::string_view text, const TextOptions& options) {
    ShapedText shaped;
    shaped.pixelSize = options.pixelSize;
    DecodedText decoded = Utf8::Decode(text);
    shaped.invalidUtf8 = decoded.invalidSequences;
    if (decoded.invalidSequences > 0)
        Log::Warning("Text: ", decoded.invalidSequences, " bad UTF-8 sequence(s) shown as U+FFFD");

    ParagraphLayout layout(mFonts, options, mBuffer);
    std::vector<bool> rightToLeft; // per line: its paragraph's direction
    const std::u32string& chars = decoded.codePoints;
    std::size_t start = 0;
    // The loop body runs before the end test, so empty text still lays out one empty paragraph,
    // and "a\n" lays out "a" and then an empty one.
    while (true) {
        std::size_t end = start;
        while (end < chars.size() && !IsParagraphBreak(chars[end])) ++end;
        std::u32string_view paragraph(chars.data() + start, end - start);
        // The offsets have one entry more than the characters, so this pointer is valid even for
        // an empty paragraph at the very end.
        ParagraphLines lines = layout.Layout(paragraph, decoded.byteOffsets.data() + start);
        shaped.missingGlyphs += static_cast<int>(lines.missing.size());
        ReportMissing(lines.missing);
        for (ShapedLine& line : lines.lines) {
            // One entry is pushed per line, not per paragraph, because PlaceLines reads this list
            // with the line's index.
            rightToLeft.push_back(lines.rightToLeft);
            shaped.lines.push_back(std::move(line));
        }
        if (end >= chars.size()) break;
        bool crlf = chars[end] == U'\r' && end + 1 < chars.size() && chars[end + 1] == U'\n';
        start = end + (crlf ? 2 : 1);
    }
    PlaceLines(shaped, rightToLeft, options);
    return shaped;
}

void TextShaper::PlaceLines(ShapedText& shaped, const std::vector<bool>& rightToLeft,
                            const TextOptions& options) const {
    float lineGap = mFonts.Count() > 0 ? mFonts.Face(0).Metrics(options.pixelSize).lineGap : 0.0f; // pixels
    shaped.width = 0.0f;
    for (const ShapedLine& line : shaped.lines) shaped.width = std::max(shaped.width, line.width);
    float boxWidth = options.maxWidth > 0.0f ? options.maxWidth : shaped.width;
    float y = 0.0f; // pixels: top of the next line
    for (std::size_t i = 0; i < shaped.lines.size(); ++i) {
        ShapedLine& line = shaped.lines[i];
        // The gap goes between lines only. With ascent 24, descent 8 and gap 4, two lines get
        // baselines 24 and 60 and a height of 68.
        if (i > 0) y += lineGap;
        line.baseline = y + line.ascent;
        y = line.baseline + line.descent;
        line.x = AlignOffset(options.align, rightToLeft[i], boxWidth, line.width);
        // The line's offset is added to what the run already holds, so placing the same result
        // twice would shift its runs twice.
        for (GlyphRun& run : line.runs) run.x += line.x;
    }
    shaped.height = y;
}

void TextShaper::ReportMissing(const std::vector<char32_t>& missing) {
    for (char32_t c : missing) {
        if (!mReportedMissing.insert(c).second) continue;
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        Log::Warning("Text: no font has a glyph for ", code, "; it is drawn as a box");
    }
}

} // namespace vornask
