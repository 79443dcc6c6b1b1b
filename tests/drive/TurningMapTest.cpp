// The turning minimap's pictures: which one a heading picks, where a mark of the source
// lands in each turned picture (and that Place() says the same), and that no turn cuts
// off a part of the source.
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "drive/TurningMap.h"
#include "platform/render/Texture.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

constexpr int kSource = TurningMap::kSourcePixels;

struct IndexCase {
    std::string name;
    float degrees;
    int index;
};

class TurningMapIndexTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(TurningMapIndexTest, PicksTheNearestTurn) { EXPECT_EQ(TurningMap::Index(GetParam().degrees), GetParam().index); }

const IndexCase kIndexes[] = {
    {"NoTurn", 0.0f, 0},
    {"UnderHalfAStep", 7.0f, 0},
    {"OverHalfAStep", 8.0f, 1},
    {"AQuarter", 90.0f, 6},
    {"HalfRound", 180.0f, 12},
    {"NegativeWraps", -15.0f, 23},
    {"AFullTurnWraps", 361.0f, 0},
    {"ManyTurns", 3600.0f + 45.0f, 3},
    {"NotANumber", std::nanf(""), 0},
};

INSTANTIATE_TEST_SUITE_P(Headings, TurningMapIndexTest, ::testing::ValuesIn(kIndexes), CaseName{});

// A clear source with a red square east of its centre.
Texture MarkedSource(glm::ivec2 mark) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSource) * kSource * 4, 0);
    for (int y = mark.y - 3; y <= mark.y + 3; ++y)
        for (int x = mark.x - 3; x <= mark.x + 3; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * kSource + static_cast<std::size_t>(x)) * 4;
            rgba[i] = 255;
            rgba[i + 3] = 255;
        }
    return Texture(kSource, kSource, std::move(rgba));
}

// The red pixels' middle, in pixels (y down); (-1, -1) when there are none.
glm::vec2 RedMiddle(const Texture& picture) {
    glm::vec2 sum{0.0f};
    float weight = 0.0f;
    const std::vector<std::uint8_t>& p = picture.Pixels();
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * picture.Width() + static_cast<std::size_t>(x)) * 4;
            if (p[i + 3] < 128 || p[i] < 200) continue;
            sum += glm::vec2(x + 0.5f, y + 0.5f);
            weight += 1.0f;
        }
    return weight > 0.0f ? sum / weight : glm::vec2(-1.0f);
}

struct TurnCase {
    std::string name;
    int index;
    glm::vec2 direction; // where the mark (east of the centre) goes: x right, y up
};

class TurningMapTurnTest : public ::testing::TestWithParam<TurnCase> {};

// The map turns counter-clockwise: a car heading east (a quarter turn) sees east up.
TEST_P(TurningMapTurnTest, TheMarkTurnsCounterClockwiseAboutTheCentre) {
    const glm::ivec2 mark{kSource / 2 + 60, kSource / 2};
    const Texture source = MarkedSource(mark);
    const TurningMap turned(source);
    const TurnCase& c = GetParam();
    const glm::vec2 middle = RedMiddle(*turned.Picture(c.index));
    ASSERT_GE(middle.x, 0.0f) << "the mark is gone";
    const glm::vec2 centre{TurningMap::kPixels * 0.5f};
    const glm::vec2 found{(middle.x - centre.x), (centre.y - middle.y)};
    EXPECT_NEAR(found.x, c.direction.x * 60.0f, 1.5f);
    EXPECT_NEAR(found.y, c.direction.y * 60.0f, 1.5f);
    // Place() puts a marker where the picture shows the mark.
    const glm::vec2 placed = turned.Place(glm::vec2(mark) + 0.5f, glm::vec2(kSource), c.index) * static_cast<float>(TurningMap::kPixels);
    EXPECT_NEAR(placed.x, found.x, 1.5f);
    EXPECT_NEAR(placed.y, found.y, 1.5f);
}

const TurnCase kTurns[] = {
    {"AsItIs", 0, {1.0f, 0.0f}},
    {"AQuarterPutsEastUp", 6, {0.0f, 1.0f}},
    {"HalfRoundPutsEastLeft", 12, {-1.0f, 0.0f}},
    {"ThreeQuartersPutsEastDown", 18, {0.0f, -1.0f}},
    {"AnEighth", 3, {0.70710678f, 0.70710678f}},
};

INSTANTIATE_TEST_SUITE_P(Turns, TurningMapTurnTest, ::testing::ValuesIn(kTurns), CaseName{});

// The whole source is kept at every turn, its corners too: the cover adds up the same.
TEST(TurningMapTest, NoTurnCutsOffACorner) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSource) * kSource * 4, 255);
    const Texture source(kSource, kSource, std::move(rgba));
    const TurningMap turned(source);
    const double whole = static_cast<double>(kSource) * kSource;
    for (int index = 0; index < TurningMap::kTurns; ++index) {
        const Texture& picture = *turned.Picture(index);
        ASSERT_EQ(picture.Width(), TurningMap::kPixels);
        double cover = 0.0;
        for (std::size_t i = 3; i < picture.Pixels().size(); i += 4) cover += picture.Pixels()[i] / 255.0;
        EXPECT_NEAR(cover, whole, whole * 0.01) << "turn " << index;
    }
}

} // namespace
} // namespace vornask::test
