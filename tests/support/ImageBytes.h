#pragma once
// Image files in memory, made with stb_image_write from RGBA8 pixels (rows from the
// top), for tests that serve or load images. Each is empty when the pixels do not match
// the size.
#include <cstdint>
#include <string>
#include <vector>

namespace vornask::test {

std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);
std::string EncodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgba, int quality = 95);
std::string EncodeBmp(int width, int height, const std::vector<std::uint8_t>& rgba);

} // namespace vornask::test
