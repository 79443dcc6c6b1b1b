#include "platform/render/PngWriter.h"

// stb_image_write kept private to this file, so no other library's copy can clash with it.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace vornask {

bool PngWriter::Write(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba,
                      std::string& error) {
    const auto expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (width <= 0 || height <= 0 || rgba.size() != expected) {
        error = "no image to write";
        return false;
    }
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write '" + file + "'";
        return false;
    }
    return true;
}

} // namespace vornask
