#pragma once
// ShapedText: the result of shaping: lines of positioned glyph runs in visual order.
//
// Coordinates are pixels: x to the right, y downward, origin at the top-left of the
// layout box. A run starts its pen at (x, baseline); each glyph is drawn at
// (pen + xOffset, baseline + yOffset) and moves the pen by its advances.
#include <cstdint>
#include <vector>

namespace vornask {

struct ShapedGlyph {
    std::uint32_t glyphId = 0; // in the run's font; 0 is the font's .notdef box
    std::uint32_t cluster = 0; // byte offset in the source text of the first character it shows
    float xAdvance = 0.0f;     // pixels
    float yAdvance = 0.0f;     // pixels (downward)
    float xOffset = 0.0f;      // pixels
    float yOffset = 0.0f;      // pixels (downward)
};

struct GlyphRun {
    int font = 0;               // index in the FontLibrary chain
    std::uint32_t script = 0;   // ISO 15924 tag as HarfBuzz writes it ('Arab', 'Latn', ...)
    std::uint8_t bidiLevel = 0; // odd: right to left
    bool rightToLeft = false;
    float x = 0.0f;              // pixels: pen start (left edge of the run)
    float width = 0.0f;          // pixels: sum of advances
    std::uint32_t textBegin = 0; // byte range of the source text the run shows
    std::uint32_t textEnd = 0;
    std::vector<ShapedGlyph> glyphs; // left to right
};

struct ShapedLine {
    float x = 0.0f;             // pixels: left edge after alignment
    float baseline = 0.0f;      // pixels from the top of the box
    float width = 0.0f;         // pixels (trailing spaces excluded)
    float ascent = 0.0f;        // pixels
    float descent = 0.0f;       // pixels
    bool rightToLeft = false;   // the paragraph's direction
    std::vector<GlyphRun> runs; // left to right
};

struct ShapedText {
    std::vector<ShapedLine> lines;
    float width = 0.0f;  // pixels: the widest line
    float height = 0.0f; // pixels: top of the first line to the bottom of the last
    float pixelSize = 0.0f;
    int missingGlyphs = 0; // characters no font has (drawn as .notdef boxes)
    int invalidUtf8 = 0;   // bad byte sequences (drawn as U+FFFD)

    std::size_t GlyphCount() const {
        std::size_t count = 0;
        for (const ShapedLine& line : lines)
            for (const GlyphRun& run : line.runs) count += run.glyphs.size();
        return count;
    }
};

} // namespace vornask
