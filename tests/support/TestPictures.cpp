/*
 * Builds PNG files in memory as byte strings, one encoded from real pixels through EncodePng, the
 * other written out chunk by chunk.
 */
#include "TestPictures.h"

#include <vector>

#include "ImageBytes.h"

namespace vornask::test {
namespace {

void PutBigEndian(std::string& out, std::uint32_t value) {
    // Highest byte first, as PNG stores integers: 13 becomes 00 00 00 0D.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

} // namespace

std::string QuartersPng(int width, int height) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Halves round down, so at width 5 columns 0 and 1 are left and 2 to 4 right.
            const bool left = x < width / 2, top = y < height / 2;
            const Rgba c = top ? (left ? kTopLeft : kTopRight) : (left ? kBottomLeft : kBottomRight);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    return EncodePng(width, height, rgba);
}

std::string ClaimingPng(std::uint32_t width, std::uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    // IHDR data length: 4 + 4 + 5 bytes.
    PutBigEndian(bytes, 13);
    bytes += "IHDR";
    PutBigEndian(bytes, width);
    PutBigEndian(bytes, height);
    // The explicit length keeps the zero bytes, where a plain literal would end after \x06.
    bytes += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, no interlace
    PutBigEndian(bytes, 0);                          // the checksum stb does not read
    PutBigEndian(bytes, 0);
    bytes += "IEND";
    PutBigEndian(bytes, 0xAE426082u);
    return bytes;
}

} // namespace vornask::test
