/*
 * Checks the bytes in steps that go from cheap to costly: signature, header, side limit, then the
 * full decode. Each refusal sets `error` and returns null; on success `error` is left as it was.
 */
#include "platform/net/WebImageDecoder.h"

#include <climits>
#include <cstdint>
#include <vector>

// stb_image kept private to this file, so no other library's copy can clash with it.
// Only the two formats a web image comes in are compiled: less code facing remote bytes.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>

#include "platform/render/Texture.h"

namespace vornask {
namespace {

// substr stops at the end, so a body shorter than the signature compares unequal instead of being
// read past its end.
bool StartsWith(std::string_view bytes, std::string_view magic) { return bytes.substr(0, magic.size()) == magic; }

bool IsPngOrJpeg(std::string_view bytes) {
    return StartsWith(bytes, "\x89PNG\r\n\x1a\n") || StartsWith(bytes, "\xff\xd8\xff");
}

} // namespace

std::shared_ptr<Texture> WebImageDecoder::Decode(std::string_view bytes, int maxSide, std::string& error) {
    if (bytes.empty()) {
        error = "empty image body";
        return nullptr;
    }
    // stb takes the length as an int, so a larger body is refused before the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX) || !IsPngOrJpeg(bytes)) {
        error = "not a PNG or JPEG image";
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = std::string("unreadable image header: ") + stbi_failure_reason();
        return nullptr;
    }
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        error = "image of " + std::to_string(width) + "x" + std::to_string(height) + " pixels is over the limit of " +
                std::to_string(maxSide) + " a side";
        return nullptr;
    }
    // The 4 asks for RGBA whatever the file holds; `channels` gets the file's own count and must
    // not be used to size the buffer.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) {
        error = std::string("cannot decode the image: ") + stbi_failure_reason();
        return nullptr;
    }
    // Widened before multiplying: 30000 x 30000 x 4 is 3600000000, past the range of a 32-bit int.
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    std::vector<std::uint8_t> rgba(pixels, pixels + size);
    stbi_image_free(pixels);
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

} // namespace vornask
