// The icon is one design at every size: a tile with transparent rounded corners, the white
// "V" over the middle, the orange tyre mark under it; the SVG draws the same parts.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/icon/GameIcon.h"

namespace vornask {
namespace {

struct Pixel {
    int r, g, b, a;
};

Pixel At(const std::vector<std::uint8_t>& rgba, int size, float x, float y) {
    const int column = std::min(size - 1, static_cast<int>(x * size));
    const int row = std::min(size - 1, static_cast<int>(y * size));
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(row) * size + column) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(GameIcon, EveryThemeSizeShowsTheSameParts) {
    for (int size : GameIcon::ThemeSizes()) {
        SCOPED_TRACE(size);
        const std::vector<std::uint8_t> rgba = GameIcon::Pixels(size);
        ASSERT_EQ(rgba.size(), static_cast<std::size_t>(size) * size * 4);
        EXPECT_EQ(At(rgba, size, 0.0f, 0.0f).a, 0) << "a rounded corner is see-through";
        const Pixel tile = At(rgba, size, 0.5f, 0.1f);
        EXPECT_EQ(tile.a, 255);
        EXPECT_LT(tile.r + tile.g + tile.b, 200) << "the tile is dark";
        if (size < 32) continue; // the small sizes blur the strokes together
        const Pixel letter = At(rgba, size, 0.5f, 0.6f);
        EXPECT_GT(std::min({letter.r, letter.g, letter.b}), 200) << "the V's point is white";
        const Pixel mark = At(rgba, size, 0.5f, 0.8f);
        EXPECT_GT(mark.r, 200);
        EXPECT_LT(mark.b, 80) << "the tyre mark is orange";
    }
}

TEST(GameIcon, TheSvgIsAWholeDocumentWithTheSameColours) {
    const std::string svg = GameIcon::Svg();
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);
    EXPECT_NE(svg.find("#ff7a1a"), std::string::npos) << "the tyre mark's orange";
    EXPECT_NE(svg.find("<polyline"), std::string::npos) << "the V";
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

} // namespace
} // namespace vornask
