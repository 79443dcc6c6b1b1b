#pragma once
// TestPictures: PNG files for the tests of the player's pictures: a picture in four
// coloured quarters (red top left, green top right, blue bottom left, white bottom
// right), so a test can tell which way up and which way round it arrived, and a PNG
// whose header claims a size of its own choosing over no real pixels.
#include <cstdint>
#include <string>

namespace vornask::test {

struct Rgba {
    std::uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

constexpr Rgba kTopLeft{255, 0, 0, 255};
constexpr Rgba kTopRight{0, 255, 0, 255};
constexpr Rgba kBottomLeft{0, 0, 255, 255};
constexpr Rgba kBottomRight{255, 255, 255, 255};

std::string QuartersPng(int width, int height);
// A signature and an IHDR chunk claiming width x height, then IEND.
std::string ClaimingPng(std::uint32_t width, std::uint32_t height);

} // namespace vornask::test
