// The shape cache: repeated requests return the stored result without growing the cache;
// any option change is a different entry; the least recently used entry goes first.
#include <string>

#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "platform/ui/text/TextShaper.h"

namespace vornask::test {
namespace {

// Asks a TextShaper for texts through Shape and then reads its cache by Size, Hits and Find.
// Shape's results are compared as pointers, so equality means the same stored entry and not just
// equal content. Where content matters, Glyphs flattens a result into its glyph ids, run by run.
// The order of requests counts, since it decides what is stored and what goes first.
std::vector<std::uint32_t> Glyphs(const ShapedText& shaped) {
    std::vector<std::uint32_t> ids;
    for (const GlyphRun* run : AllRuns(shaped))
        for (const ShapedGlyph& glyph : run->glyphs) ids.push_back(glyph.glyphId);
    return ids;
}

TEST(ShapeCache, RepeatedRequestsReturnTheSameResultAndDoNotGrow) {
    TextShaper shaper(GameFonts());
    TextOptions options;
    options.pixelSize = 24.0f;
    auto first = shaper.Shape("جرب هذي اللعبة", options);
    // The text is joined at run time, so a hit must come from equal characters, not the same
    // address. The first request was a miss, hence ten hits.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(shaper.Shape(std::string("جرب هذي ") + "اللعبة", options), first);

    EXPECT_EQ(shaper.Cache().Size(), 1u);
    EXPECT_EQ(shaper.Cache().Hits(), 10u);
    EXPECT_EQ(Glyphs(*first), Glyphs(shaper.ShapeUncached("جرب هذي اللعبة", options)));
}

TEST(ShapeCache, EveryPartOfTheKeyMatters) {
    TextShaper shaper(GameFonts());
    TextOptions base;
    auto shapedBase = shaper.Shape("Nitro", base);
    TextOptions changes[5] = {base, base, base, base, base};
    changes[0].pixelSize = 2.0f * base.pixelSize;
    changes[1].maxWidth = 10.0f;
    changes[2].direction = TextDirection::RightToLeft;
    changes[3].align = TextAlign::Centre;
    changes[4].language = "tr";
    for (const TextOptions& changed : changes) EXPECT_NE(shaper.Shape("Nitro", changed), shapedBase);
    EXPECT_NE(shaper.Shape("Nitro!", base), shapedBase);
    // One base, five changed options and one changed text: 1 + 5 + 1 = 7.
    EXPECT_EQ(shaper.Cache().Size(), 7u);
    EXPECT_FLOAT_EQ(shaper.Shape("Nitro", changes[0])->width, 2.0f * shapedBase->width)
        << "twice the size, twice as wide";
}

TEST(ShapeCache, DropsTheLeastRecentlyUsedEntryWhenFull) {
    TextShaper shaper(GameFonts(), 2);
    auto a = shaper.Shape("A", {});
    shaper.Shape("B", {});
    // Without this request A would be the oldest, and C would push out A instead of B.
    EXPECT_EQ(shaper.Shape("A", {}), a); // A is now the most recent
    shaper.Shape("C", {});

    EXPECT_EQ(shaper.Cache().Size(), 2u);
    EXPECT_NE(shaper.Cache().Find("A", {}), nullptr);
    EXPECT_EQ(shaper.Cache().Find("B", {}), nullptr);
    EXPECT_NE(shaper.Cache().Find("C", {}), nullptr);
}

TEST(ShapeCache, AddingAFontDropsStaleResults) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.AddFirstFound(FontLibrary::GameFonts()[0])); // Latin only
    TextShaper shaper(fonts);
    auto before = shaper.Shape("جرب", {});
    EXPECT_EQ(before->missingGlyphs, 3);

    ASSERT_TRUE(fonts.AddFirstFound(FontLibrary::GameFonts()[1]));
    auto after = shaper.Shape("جرب", {});
    EXPECT_EQ(after->missingGlyphs, 0);
    // Same text and options, so a count of 1 shows the old result is gone.
    EXPECT_EQ(shaper.Cache().Size(), 1u);
}

} // namespace
} // namespace vornask::test
