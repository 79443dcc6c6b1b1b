#pragma once
// PngWriter: RGBA rows (top first) to a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace vornask {

class PngWriter {
public:
    static bool Write(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba,
                      std::string& error);
};

} // namespace vornask
