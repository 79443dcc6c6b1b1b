// The garage TV's track maps: each track file draws its road as a closed band inside the
// picture, with transparent ground around it and the start marked in gold; a file that
// cannot be read gives no picture instead of failing the garage.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "content/garage/TrackMapPicture.h"
#include "content/tracks/TrackLoader.h"
#include "platform/render/Texture.h"

namespace vornask::test {
namespace {

struct Pixel {
    std::uint8_t r, g, b, a;
};

Pixel At(const Texture& t, int x, int y) {
    const auto& p = t.Pixels();
    std::size_t i = (static_cast<std::size_t>(y) * t.Width() + x) * 4;
    return {p[i], p[i + 1], p[i + 2], p[i + 3]};
}

class TrackMapPictureTest : public ::testing::TestWithParam<const char*> {};

TEST_P(TrackMapPictureTest, DrawsTheRoadInsideTheMarginAndMarksTheStart) {
    auto map = TrackMapPicture::Make(TrackLoader::TrackFile(GetParam()), 200, 120);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->Width(), 200);
    ASSERT_EQ(map->Height(), 120);
    int road = 0, gold = 0, minX = 200, maxX = -1, minY = 120, maxY = -1;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x) {
            Pixel p = At(*map, x, y);
            if (p.a < 128) continue;
            ++road;
            if (p.r > 200 && p.b < 120) ++gold;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    EXPECT_GT(road, 300) << "the road is drawn";
    EXPECT_LT(road, 200 * 120 / 2) << "the ground around it stays clear";
    EXPECT_GT(gold, 10) << "the start is marked";
    // The road fills the picture along its longer side, inside the margin.
    EXPECT_GE(minX, 4);
    EXPECT_LE(maxX, 195);
    EXPECT_GE(minY, 4);
    EXPECT_LE(maxY, 115);
    EXPECT_TRUE(maxX - minX > 150 || maxY - minY > 90) << minX << ".." << maxX << " x " << minY << ".." << maxY;
    EXPECT_EQ(At(*map, 0, 0).a, 0);
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackMapPictureTest, ::testing::Values("drift_park.json", "city_blocks.json", "city_loop.json"));

TEST(TrackMapPicture, AnUnreadableTrackGivesNoPicture) {
    const std::string path = ::testing::TempDir() + "/broken-track.json";
    std::ofstream(path) << "{ \"road\": ";
    EXPECT_EQ(TrackMapPicture::Make(path, 100, 60), nullptr);
    EXPECT_EQ(TrackMapPicture::Make(::testing::TempDir() + "/missing.json", 100, 60), nullptr);
    EXPECT_EQ(TrackMapPicture::Make(TrackLoader::TrackFile("drift_park.json"), 0, 60), nullptr);
}

} // namespace
} // namespace vornask::test
