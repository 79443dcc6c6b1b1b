/*
 * Encodes RGBA8 pixels as PNG, JPEG or BMP bytes held in a string, without touching the disk. Each
 * encoder first has Matches check the buffer against the size, then gives stb_image_write the
 * callback Append, which gathers the output in a local string. A refused size or a failed write
 * returns an empty string, not the part gathered so far.
 */
#include "ImageBytes.h"

// stb_image_write kept private to this file, so no other copy can clash with it.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace vornask::test {
namespace {

bool Matches(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The sign tests come first, since a negative int cast to size_t would turn into a huge
    // number. A 2x3 picture needs exactly 2 * 3 * 4 = 24 bytes.
    return width > 0 && height > 0 &&
           rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// The library may call this several times for one image, so it appends; context is the address of
// the encoder's string.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

} // namespace

std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string bytes;
    if (!Matches(width, height, rgba) || !stbi_write_png_to_func(Append, &bytes, width, height, 4, rgba.data(), width * 4))
        return {};
    return bytes;
}

std::string EncodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgba, int quality) {
    std::string bytes;
    if (!Matches(width, height, rgba) || !stbi_write_jpg_to_func(Append, &bytes, width, height, 4, rgba.data(), quality))
        return {};
    return bytes;
}

std::string EncodeBmp(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string bytes;
    if (!Matches(width, height, rgba) || !stbi_write_bmp_to_func(Append, &bytes, width, height, 4, rgba.data()))
        return {};
    return bytes;
}

} // namespace vornask::test
