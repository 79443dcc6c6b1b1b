/*
 * Turns a request for a glyph at a given size into a place in one shared coverage bitmap, drawing
 * it with FreeType only when the key is not cached. Get() looks the key up, Rasterize() renders
 * and copies the pixels, and Reserve() finds room by packing, then growing, then emptying. Any
 * Get() that misses can therefore move to a new generation, so code that gathers places over
 * several calls must compare Generation() afterwards and ask again if it changed. An upload reads
 * DirtyRegion() and then calls MarkClean().
 */
#include "platform/ui/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/core/Log.h"

namespace vornask {

GlyphAtlas::GlyphAtlas(const FontLibrary& fonts, int width, int height, int maxSide)
    : mFonts(fonts), mWidth(std::max(width, 16)), mHeight(std::max(height, 16)),
      mMaxSide(std::max({maxSide, mWidth, mHeight})), mPacker(mWidth, mHeight),
      mPixels(static_cast<std::size_t>(mWidth) * mHeight, 0) {}

AtlasGlyph GlyphAtlas::Get(int font, std::uint32_t glyphId, float pixelSize) {
    // Sizes are keyed in 1/64 pixel, the unit FT_Set_Char_Size takes: 12.5 px becomes 800, and
    // sizes that round to the same value share one entry.
    Key key{font, glyphId, static_cast<int>(std::lround(pixelSize * 64.0f))};
    if (auto found = mGlyphs.find(key); found != mGlyphs.end()) return found->second;
    AtlasGlyph glyph = Rasterize(key);
    // Stored only after Rasterize() returns, because it may empty mGlyphs on the way. Failed
    // glyphs are stored too, so they are not retried or logged again until Clear().
    mGlyphs.emplace(key, glyph);
    return glyph;
}

AtlasGlyph GlyphAtlas::Rasterize(const Key& key) {
    AtlasGlyph result;
    if (key.font < 0 || key.font >= static_cast<int>(mFonts.Count()) || key.size <= 0) return result;
    FT_Face face = mFonts.Face(key.font).FreeTypeFace();
    // Set on each miss, since one face serves every size; width 0 means the same as the height.
    FT_Error error = FT_Set_Char_Size(face, 0, key.size, 72, 72); // 72 dpi: one point is one pixel
    if (error == 0) error = FT_Load_Glyph(face, key.glyphId, FT_LOAD_TARGET_LIGHT);
    if (error == 0) error = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
    if (error != 0) {
        Log::Warning("Text: glyph ", key.glyphId, " of ", mFonts.Face(key.font).Name(), " cannot be rasterized (error ",
                     error, ")");
        return result;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.width > 0) {
        Log::Warning("Text: glyph ", key.glyphId, " of ", mFonts.Face(key.font).Name(), " is not a grey bitmap");
        return result;
    }
    result.bearingX = face->glyph->bitmap_left;
    result.bearingY = face->glyph->bitmap_top;
    result.valid = true;
    int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    // Still valid, with an empty rect, and takes no room in the atlas.
    if (width == 0 || height == 0) return result; // blank (a space)

    // A 10x12 glyph reserves 12x14, and its rect starts one pixel inside that place.
    std::optional<AtlasRect> place = Reserve(width + 2 * kPadding, height + 2 * kPadding);
    if (!place) {
        Log::Warning("Text: glyph ", key.glyphId, " (", width, "x", height, " px) does not fit the glyph atlas");
        result.valid = false;
        return result;
    }
    result.rect = {place->x + kPadding, place->y + kPadding, width, height};
    // A negative pitch means the rows are stored bottom first.
    const unsigned char* top =
        bitmap.buffer - (bitmap.pitch < 0 ? static_cast<std::ptrdiff_t>(bitmap.pitch) * (height - 1) : 0);
    for (int row = 0; row < height; ++row) {
        const unsigned char* source = top + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        // Computed after Reserve(), which may have replaced mPixels and changed mWidth.
        std::uint8_t* target = &mPixels[static_cast<std::size_t>(result.rect.y + row) * mWidth + result.rect.x];
        std::copy(source, source + width, target);
    }
    MarkDirty(result.rect);
    return result;
}

std::optional<AtlasRect> GlyphAtlas::Reserve(int width, int height) {
    if (auto place = mPacker.Pack(width, height)) return place;
    while (GrowBitmap())
        if (auto place = mPacker.Pack(width, height)) return place;
    // Even an empty atlas could not hold this one, so give up before throwing the other glyphs
    // away.
    if (width > mWidth || height > mHeight) return std::nullopt;
    Log::Info("Text: glyph atlas full at ", mWidth, "x", mHeight, " px; emptied");
    Clear();
    return mPacker.Pack(width, height);
}

// Doubles one side per call, height first: 512x512, 512x1024, 1024x1024, each side capped at
// mMaxSide. False when neither can grow.
bool GlyphAtlas::GrowBitmap() {
    int width = mWidth, height = mHeight;
    if (height <= width && height < mMaxSide)
        height = std::min(height * 2, mMaxSide);
    else if (width < mMaxSide)
        width = std::min(width * 2, mMaxSide);
    else if (height < mMaxSide)
        height = std::min(height * 2, mMaxSide);
    else
        return false;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height, 0);
    // Copied row by row because the row stride changes with the width; x and y of each glyph stay
    // the same.
    for (int row = 0; row < mHeight; ++row)
        std::copy_n(&mPixels[static_cast<std::size_t>(row) * mWidth], mWidth,
                    &pixels[static_cast<std::size_t>(row) * width]);
    mPixels = std::move(pixels);
    mWidth = width;
    mHeight = height;
    mPacker.Grow(width, height);
    ++mGeneration;
    mDirty = AtlasRect{0, 0, mWidth, mHeight};
    return true;
}

// The map and the packer are emptied together: a place left in the map would point at pixels that
// the packer hands out again.
void GlyphAtlas::Clear() {
    mGlyphs.clear();
    mPacker.Clear();
    std::fill(mPixels.begin(), mPixels.end(), 0);
    ++mGeneration;
    mDirty = AtlasRect{0, 0, mWidth, mHeight};
}

void GlyphAtlas::MarkDirty(const AtlasRect& rect) {
    if (!mDirty) {
        mDirty = rect;
        return;
    }
    // The union of both: 5x5 at (10,10) with 4x8 at (20,12) gives 14x10 at (10,10).
    int left = std::min(mDirty->x, rect.x), top = std::min(mDirty->y, rect.y);
    int right = std::max(mDirty->x + mDirty->width, rect.x + rect.width);
    int bottom = std::max(mDirty->y + mDirty->height, rect.y + rect.height);
    mDirty = AtlasRect{left, top, right - left, bottom - top};
}

std::optional<AtlasRect> GlyphAtlas::DirtyRegion() const { return mDirty; }

void GlyphAtlas::MarkClean() { mDirty.reset(); }

} // namespace vornask
