// The UI batch on the CPU: quads cut to a clip rectangle with their attributes
// interpolated, and the layers that let widgets that do not overlap share a draw call
// while what overlaps keeps its painting order, also past the window of elements that
// are compared one by one.
#include <algorithm>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/UiBatch.h"

namespace vornask::test {
namespace {

UiQuad Square(glm::vec2 lo, float side) {
    return UiQuad::Axis(lo, lo + side, glm::vec2(0.0f), glm::vec2(0.0f), glm::vec4(1.0f));
}

TEST(UiBatchClip, CutsAxisAlignedQuadsAndInterpolatesWhatTheyCarry) {
    UiQuad quad = UiQuad::Axis({0, 0}, {100, 50}, {-50, -25}, {50, 25}, glm::vec4(1.0f));
    quad.SetUv({0, 1}, {1, 0});
    quad.color[1] = quad.color[2] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f); // black on the right
    ASSERT_TRUE(quad.ClipTo(UiRect{{25, 10}, {75, 100}}));
    const UiRect bounds = quad.Bounds();
    EXPECT_EQ(bounds.min, glm::vec2(25, 10));
    EXPECT_EQ(bounds.max, glm::vec2(75, 50));
    EXPECT_EQ(quad.local[0], glm::vec2(-25, -15));
    EXPECT_EQ(quad.local[2], glm::vec2(25, 25));
    EXPECT_FLOAT_EQ(quad.uv[0].x, 0.25f);
    EXPECT_FLOAT_EQ(quad.uv[0].y, 0.8f);
    EXPECT_FLOAT_EQ(quad.color[0].r, 0.75f);
    EXPECT_FLOAT_EQ(quad.color[1].r, 0.25f);

    UiQuad outside = Square({0, 0}, 10);
    EXPECT_FALSE(outside.ClipTo(UiRect{{20, 20}, {30, 30}}));
    UiQuad touching = Square({0, 0}, 10);
    EXPECT_FALSE(touching.ClipTo(UiRect{{10, 0}, {20, 10}})) << "an edge is no area";
}

// The index ranges each quad (by its first vertex's x) was drawn in: call, order in it.
std::map<float, std::pair<std::size_t, std::size_t>> DrawOrder(const UiBatch& batch) {
    std::map<float, std::pair<std::size_t, std::size_t>> order;
    for (std::size_t r = 0; r < batch.Ranges().size(); ++r) {
        const UiDrawRange& range = batch.Ranges()[r];
        for (std::uint32_t i = range.firstIndex; i < range.firstIndex + range.indexCount; i += 6)
            order[batch.Vertices()[batch.Indices()[i]].position.x * 1000.0f + batch.Vertices()[batch.Indices()[i]].position.y] =
                {r, i};
    }
    return order;
}

TEST(UiBatchLayers, SeparateWidgetsShareCallsAndOverlapsKeepTheirOrder) {
    // Cards side by side, each a box with a label over it: two calls however many cards.
    for (int cards : {1, 40}) {
        UiBatch batch;
        batch.BeginRange(false);
        for (int i = 0; i < cards; ++i) {
            const glm::vec2 at(static_cast<float>(i) * 120.0f, 0.0f);
            batch.AddQuad(Square(at, 100), UiPass::Box);
            batch.AddQuad(Square(at + 10.0f, 20), UiPass::Glyph);
            batch.AddQuad(Square(at + 40.0f, 20), UiPass::Glyph);
        }
        batch.Finish();
        ASSERT_EQ(batch.Ranges().size(), 2u) << cards << " cards";
        EXPECT_EQ(batch.Ranges()[0].pass, UiPass::Box);
        EXPECT_EQ(batch.Ranges()[1].pass, UiPass::Glyph);
        EXPECT_EQ(batch.QuadCount(), 3u * cards);
    }
    // A glyph, a box over it, a glyph over that: three calls in that order; and a box
    // elsewhere joins the first box's call.
    UiBatch batch;
    batch.BeginRange(false);
    batch.AddQuad(Square({0, 0}, 10), UiPass::Glyph);
    batch.AddQuad(Square({5, 0}, 10), UiPass::Box);
    batch.AddQuad(Square({8, 0}, 10), UiPass::Glyph);
    batch.AddQuad(Square({500, 0}, 10), UiPass::Box);
    batch.Finish();
    const auto order = DrawOrder(batch);
    ASSERT_EQ(batch.Ranges().size(), 3u);
    EXPECT_EQ(order.at(0.0f).first, 0u);
    EXPECT_EQ(order.at(5000.0f).first, 1u);
    EXPECT_EQ(order.at(8000.0f).first, 2u);
    EXPECT_EQ(order.at(500000.0f).first, 1u);
}

TEST(UiBatchLayers, ElementsFarBackStillDrawUnderWhatCoversThem) {
    // A full-screen box first, then many separate glyph and icon elements, then a box
    // over the first glyph: it must come after that glyph whatever lies between.
    UiBatch batch;
    batch.BeginRange(false);
    batch.AddQuad(Square({0, 0}, 100000), UiPass::Box);
    for (int i = 0; i < 1500; ++i) {
        const glm::vec2 at(static_cast<float>(i) * 30.0f, 50.0f);
        batch.AddQuad(Square(at, 10), i % 2 ? UiPass::Icon : UiPass::Glyph);
    }
    batch.AddQuad(Square({0, 45}, 20), UiPass::Box);
    batch.Finish();
    const auto order = DrawOrder(batch);
    const auto cover = order.at(45.0f), glyph = order.at(50.0f), first = order.at(0.0f);
    EXPECT_GT(cover.first, glyph.first) << "the cover is drawn before the glyph it covers";
    EXPECT_LT(first.first, glyph.first);
    EXPECT_EQ(batch.QuadCount(), 1502u);
    EXPECT_LE(batch.Ranges().size(), 12u) << "separate elements should still mostly share calls";
}

TEST(UiBatchLayers, OpaqueBackgroundCellsAreACallOfTheirOwn) {
    UiBatch batch;
    batch.BeginRange(false);
    UiQuad opaque = Square({0, 0}, 10), seeThrough = Square({20, 0}, 10);
    for (glm::vec4& c : seeThrough.color) c.a = 0.5f;
    batch.AddQuad(opaque, UiPass::Flat);
    batch.AddQuad(seeThrough, UiPass::Flat);
    batch.Finish();
    ASSERT_EQ(batch.Ranges().size(), 2u);
    EXPECT_NE(batch.Ranges()[0].opaque, batch.Ranges()[1].opaque);
}

} // namespace
} // namespace vornask::test
