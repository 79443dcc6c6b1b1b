#pragma once
// GlyphAtlas: glyph bitmaps rasterized by FreeType into one single-channel (coverage)
// bitmap on the CPU, packed on shelves. The renderer uploads the dirty region (or the
// whole bitmap after the generation changes) to its texture.
//
// When the bitmap is full it doubles (up to maxSide on each side), keeping every glyph
// where it is; at the largest size it is emptied and refilled from the glyphs asked for
// next. Either way Generation() changes: places read before are stale.
// Main thread only.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/ui/text/FontLibrary.h"
#include "platform/ui/text/ShelfPacker.h"

namespace vornask {

struct AtlasGlyph {
    AtlasRect rect;     // pixels in the atlas; empty for blank glyphs (spaces)
    int bearingX = 0;   // pixels from the pen to the bitmap's left edge
    int bearingY = 0;   // pixels from the baseline up to the bitmap's top edge
    bool valid = false; // false: the glyph could not be rasterized or placed
};

class GlyphAtlas {
public:
    static constexpr int kPadding = 1; // pixels of empty border around each glyph

    GlyphAtlas(const FontLibrary& fonts, int width = 512, int height = 512, int maxSide = 4096); // pixels

    // The glyph's place, rasterizing it the first time it is asked for at this size.
    AtlasGlyph Get(int font, std::uint32_t glyphId, float pixelSize);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // Row-major coverage, Width() bytes a row.
    const std::vector<std::uint8_t>& Pixels() const { return mPixels; }
    std::uint8_t PixelAt(int x, int y) const { return mPixels[static_cast<std::size_t>(y) * mWidth + x]; }

    // The smallest rectangle holding every change since MarkClean(); nothing when clean.
    std::optional<AtlasRect> DirtyRegion() const;
    void MarkClean();
    // Changes when the atlas grows or is emptied (upload it whole; re-read places).
    std::uint32_t Generation() const { return mGeneration; }

    std::size_t GlyphCount() const { return mGlyphs.size(); }
    void Clear();

private:
    struct Key {
        int font;
        std::uint32_t glyphId;
        int size; // 1/64 pixel
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return (static_cast<std::size_t>(key.glyphId) * 0x9E3779B1u) ^ (static_cast<std::size_t>(key.size) << 8) ^
                   static_cast<std::size_t>(key.font);
        }
    };

    AtlasGlyph Rasterize(const Key& key);
    std::optional<AtlasRect> Reserve(int width, int height);
    bool GrowBitmap();
    void MarkDirty(const AtlasRect& rect);

    const FontLibrary& mFonts;
    int mWidth;
    int mHeight;
    int mMaxSide;
    ShelfPacker mPacker;
    std::vector<std::uint8_t> mPixels;
    std::unordered_map<Key, AtlasGlyph, KeyHash> mGlyphs;
    std::optional<AtlasRect> mDirty;
    std::uint32_t mGeneration = 0;
};

} // namespace vornask
