// The glyph atlas: glyphs packed without overlap, their bitmaps copied in, dirty regions
// for uploads, growth that keeps what is there, and emptying at the largest size.
#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "platform/ui/text/GlyphAtlas.h"
#include "platform/ui/text/TextShaper.h"

namespace vornask::test {
namespace {

// Font, glyph and size together identify an entry in the atlas: the same letter at 14 and at 30
// pixels is two entries.
struct GlyphRef {
    int font;
    std::uint32_t glyphId;
    float size; // pixels
};

// Distinct glyphs of an English and an Arabic text at a few sizes.
std::vector<GlyphRef> SampleGlyphs() {
    TextShaper shaper(GameFonts());
    // Keeps repeated letters out of the list. The packing test compares the atlas's glyph count
    // with the list's length, which would not match if the list held duplicates.
    std::set<std::tuple<int, std::uint32_t, float>> seen;
    std::vector<GlyphRef> glyphs;
    for (float size : {14.0f, 30.0f, 52.0f}) {
        TextOptions options;
        options.pixelSize = size;
        for (const char* text : {"The quick brown fox jumps over the lazy dog 0123456789", "جرب هذي اللعبة مرة حلوة"}) {
            ShapedText shaped = shaper.ShapeUncached(text, options);
            for (const GlyphRun* run : AllRuns(shaped))
                for (const ShapedGlyph& glyph : run->glyphs)
                    if (seen.insert({run->font, glyph.glyphId, size}).second)
                        glyphs.push_back({run->font, glyph.glyphId, size});
        }
    }
    return glyphs;
}

// Grows the rectangle on all four sides: {10, 10, 5, 5} by 1 becomes {9, 9, 7, 7}.
AtlasRect Inflate(const AtlasRect& r, int by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// Reads row by row into a tightly packed list, so two copies can be compared even if the atlas
// became wider in between.
std::vector<std::uint8_t> Copy(const GlyphAtlas& atlas, const AtlasRect& r) {
    std::vector<std::uint8_t> pixels;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) pixels.push_back(atlas.PixelAt(x, y));
    return pixels;
}

// Starts at 128 x 128 so the samples force growth, with a limit of 2048 that leaves room for it. A
// changed generation tells users of the atlas that it is no longer the bitmap they knew.
TEST(GlyphAtlas, PacksGlyphsWithoutOverlapAndGrowsKeepingThem) {
    GlyphAtlas atlas(GameFonts(), 128, 128, 2048);
    std::vector<GlyphRef> glyphs = SampleGlyphs();
    ASSERT_GT(glyphs.size(), 100u);

    AtlasGlyph first = atlas.Get(glyphs[0].font, glyphs[0].glyphId, glyphs[0].size);
    ASSERT_TRUE(first.valid);
    std::vector<std::uint8_t> firstPixels = Copy(atlas, first.rect);
    std::uint32_t generation = atlas.Generation();

    std::vector<AtlasGlyph> placed;
    for (const GlyphRef& ref : glyphs) placed.push_back(atlas.Get(ref.font, ref.glyphId, ref.size));

    EXPECT_GT(atlas.Width() * atlas.Height(), 128 * 128) << "the samples need more than the first bitmap";
    EXPECT_NE(atlas.Generation(), generation);
    EXPECT_EQ(atlas.GlyphCount(), glyphs.size());
    // The rectangle is asked for again, but the pixels must equal the copy taken before any
    // growth.
    EXPECT_EQ(Copy(atlas, atlas.Get(glyphs[0].font, glyphs[0].glyphId, glyphs[0].size).rect), firstPixels);

    for (std::size_t i = 0; i < placed.size(); ++i) {
        // Many of these rectangles were handed out before the atlas reached its final size.
        // Checking them against the final bitmap shows that growing does not move glyphs.
        const AtlasRect& r = placed[i].rect;
        ASSERT_TRUE(placed[i].valid) << i;
        if (r.width == 0) continue; // a space
        EXPECT_GE(r.x, GlyphAtlas::kPadding);
        EXPECT_GE(r.y, GlyphAtlas::kPadding);
        EXPECT_LE(r.x + r.width + GlyphAtlas::kPadding, atlas.Width());
        EXPECT_LE(r.y + r.height + GlyphAtlas::kPadding, atlas.Height());
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            if (placed[j].rect.width > 0) {
                // Both rectangles are inflated, so each glyph has to have its own padding and may
                // not share it with a neighbour.
                EXPECT_FALSE(Inflate(r, GlyphAtlas::kPadding).Overlaps(Inflate(placed[j].rect, GlyphAtlas::kPadding)))
                    << i << " and " << j;
            }
        // Ink inside, nothing in the padding around it.
        int ink = 0;
        for (std::uint8_t value : Copy(atlas, r)) ink += value > 0;
        EXPECT_GT(ink, 0) << i;
        // The outermost padding rows above and below must be empty, or sampling near a glyph's
        // edge could pick up a neighbour's ink.
        AtlasRect border = Inflate(r, GlyphAtlas::kPadding);
        for (int x = border.x; x < border.x + border.width; ++x) {
            EXPECT_EQ(atlas.PixelAt(x, border.y), 0);
            EXPECT_EQ(atlas.PixelAt(x, border.y + border.height - 1), 0);
        }
    }
}

TEST(GlyphAtlas, ReportsTheRegionToUpload) {
    GlyphAtlas atlas(GameFonts(), 512, 512);
    int latin = FontIndex("Noto Sans");
    const FontFace& face = GameFonts().Face(latin);
    EXPECT_FALSE(atlas.DirtyRegion().has_value());

    AtlasGlyph w = atlas.Get(latin, face.GlyphId(U'W'), 40.0f);
    ASSERT_TRUE(atlas.DirtyRegion().has_value());
    EXPECT_EQ(*atlas.DirtyRegion(), w.rect);
    atlas.MarkClean();
    EXPECT_FALSE(atlas.DirtyRegion().has_value());

    // A glyph already in the atlas and a space without pixels both leave the bitmap unchanged, so
    // neither may cause an upload.
    atlas.Get(latin, face.GlyphId(U'W'), 40.0f); // already there
    AtlasGlyph space = atlas.Get(latin, face.GlyphId(U' '), 40.0f);
    EXPECT_TRUE(space.valid);
    EXPECT_EQ(space.rect.width * space.rect.height, 0);
    EXPECT_FALSE(atlas.DirtyRegion().has_value()) << "nothing new to upload";

    AtlasGlyph a = atlas.Get(latin, face.GlyphId(U'a'), 40.0f);
    AtlasGlyph g = atlas.Get(latin, face.GlyphId(U'g'), 64.0f);
    ASSERT_TRUE(atlas.DirtyRegion().has_value());
    // Two glyphs added since the last MarkClean give one region that encloses both. Rectangles
    // {10, 10, 20, 20} and {40, 5, 30, 50} would give {10, 5, 60, 50}.
    int left = std::min(a.rect.x, g.rect.x), top = std::min(a.rect.y, g.rect.y);
    int right = std::max(a.rect.x + a.rect.width, g.rect.x + g.rect.width);
    int bottom = std::max(a.rect.y + a.rect.height, g.rect.y + g.rect.height);
    EXPECT_EQ(*atlas.DirtyRegion(), (AtlasRect{left, top, right - left, bottom - top})) << "the new glyphs' bounds";
    EXPECT_GT(g.bearingY, 0);
    EXPECT_GT(g.rect.height, g.bearingY) << "g hangs below the baseline";
}

// The starting size is also the limit, so the atlas cannot grow and has to drop its contents to go
// on. Earlier rectangles lose their meaning then, which is why just the glyph most recently
// returned is checked.
TEST(GlyphAtlas, EmptiesWhenFullAtItsLargestSize) {
    GlyphAtlas atlas(GameFonts(), 64, 64, 64);
    std::vector<GlyphRef> glyphs = SampleGlyphs();
    std::uint32_t generation = atlas.Generation();
    AtlasGlyph last;
    for (const GlyphRef& ref : glyphs) {
        if (ref.size < 30.0f) continue;
        last = atlas.Get(ref.font, ref.glyphId, ref.size);
        if (last.rect.width > 0) {
            ASSERT_TRUE(last.valid);
        }
    }
    EXPECT_EQ(atlas.Width(), 64);
    EXPECT_NE(atlas.Generation(), generation) << "emptied at least once";
    EXPECT_LT(atlas.GlyphCount(), glyphs.size());
    EXPECT_TRUE(last.valid);
}

TEST(ShelfPacker, PlacesRectanglesInsideWithoutOverlap) {
    ShelfPacker packer(256, 256);
    std::vector<AtlasRect> placed;
    unsigned seed = 12345;
    // A small fixed generator, so each run packs the same sequence. Unsigned overflow wraps by
    // definition, and the result is 1 to 40: the first call gives 54236 % 40 + 1 = 37.
    auto next = [&] { return seed = seed * 1103515245u + 12345u, static_cast<int>((seed >> 16) % 40) + 1; };
    for (int i = 0; i < 400; ++i)
        if (auto r = packer.Pack(next(), next())) placed.push_back(*r);
    ASSERT_GT(placed.size(), 40u);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_GE(placed[i].x, 0);
        EXPECT_GE(placed[i].y, 0);
        EXPECT_LE(placed[i].x + placed[i].width, 256);
        EXPECT_LE(placed[i].y + placed[i].height, 256);
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(placed[i].Overlaps(placed[j])) << i << "," << j;
    }
    // Wider than the whole area, so it is refused however much space is left. After growing it
    // fits, and it must not land on anything placed before.
    EXPECT_FALSE(packer.Pack(300, 10).has_value());
    packer.Grow(512, 512);
    auto wide = packer.Pack(300, 10);
    ASSERT_TRUE(wide.has_value());
    for (const AtlasRect& r : placed) EXPECT_FALSE(r.Overlaps(*wide));
}

} // namespace
} // namespace vornask::test
