#include "platform/services/PngFileLoader.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// stb kept private to this file, so no other library's copy can clash with it. Only PNG
// is compiled: less code facing the player's files.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>

#include "platform/render/Texture.h"

namespace vornask {
namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};

std::uint32_t BigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Walks the file's chunks up to IEND. False, with the reason, when one claims more bytes
// than the file holds: stb reserves a chunk's claimed size before it finds the bytes
// missing (2 GiB for a 100-byte file). `dropped` says whether `cleaned` holds the file
// without its empty image data chunks (IDAT of length 0, which hold nothing): for an
// empty first one stb copies into a buffer that is still null.
bool WalkChunks(std::string_view bytes, std::string& cleaned, bool& dropped, std::string& error) {
    constexpr std::size_t kChunkFrame = 12; // length, type, CRC
    std::size_t at = kSignature.size();
    dropped = false;
    cleaned.clear();
    while (at + kChunkFrame <= bytes.size()) {
        const std::uint32_t length = BigEndian(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (length > bytes.size() - at - kChunkFrame) {
            error = "a chunk claims " + std::to_string(length) + " bytes past the end of the file";
            return false;
        }
        const std::size_t size = kChunkFrame + length;
        const bool empty = length == 0 && type == "IDAT";
        if (empty && !dropped) cleaned.assign(bytes.substr(0, at));
        if (dropped && !empty) cleaned.append(bytes.substr(at, size));
        dropped = dropped || empty;
        at += size;
        if (type == "IEND") {
            if (dropped) cleaned.append(bytes.substr(at));
            return true;
        }
    }
    if (at < bytes.size()) {
        error = "the file ends inside a chunk's header";
        return false;
    }
    if (dropped) cleaned.append(bytes.substr(at));
    return true;
}

// stb's reason for its last failure; it has none for some.
std::string FailureReason() {
    const char* reason = stbi_failure_reason();
    return reason ? reason : "no reason given";
}

bool HasControlCharacters(const std::string& path) {
    return std::any_of(path.begin(), path.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

bool ReadFile(const std::string& path, std::string& bytes, std::string& error) {
    std::error_code failure;
    const std::filesystem::file_status status = std::filesystem::status(path, failure);
    if (failure || !std::filesystem::exists(status)) {
        error = "no such file";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) { // a folder, a device or a pipe
        error = "not a regular file";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, failure);
    if (failure) {
        error = "cannot read its size: " + failure.message();
        return false;
    }
    if (size > PngFileLoader::kMaxFileBytes) {
        error = "the file of " + std::to_string(size) + " bytes is over the limit of " +
                std::to_string(PngFileLoader::kMaxFileBytes);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(in.gcount())); // a file that shrank meanwhile
    return true;
}

// The size that fits `maxSide` a side with the picture's proportions (at least 1).
void FitInside(int width, int height, int maxSide, int& outWidth, int& outHeight) {
    if (width <= maxSide && height <= maxSide) {
        outWidth = width;
        outHeight = height;
        return;
    }
    const double scale = static_cast<double>(maxSide) / static_cast<double>(std::max(width, height));
    outWidth = std::clamp(static_cast<int>(std::lround(width * scale)), 1, maxSide);
    outHeight = std::clamp(static_cast<int>(std::lround(height * scale)), 1, maxSide);
}

} // namespace

bool PngFileLoader::HasPngSignature(std::string_view bytes) { return bytes.substr(0, kSignature.size()) == kSignature; }

std::shared_ptr<Texture> PngFileLoader::Load(const std::string& path, int maxSide, std::string& error) {
    if (path.empty()) {
        error = "no path";
        return nullptr;
    }
    if (HasControlCharacters(path)) {
        error = "the path holds control characters";
        return nullptr;
    }
    std::string bytes;
    if (!ReadFile(path, bytes, error)) return nullptr;
    return Decode(bytes, maxSide, error);
}

std::shared_ptr<Texture> PngFileLoader::Decode(std::string_view bytes, int maxSide, std::string& error) {
    if (maxSide < 1) {
        error = "a size limit below one pixel";
        return nullptr;
    }
    if (!HasPngSignature(bytes) || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "not a PNG file";
        return nullptr;
    }
    std::string cleaned;
    bool dropped = false;
    if (!WalkChunks(bytes, cleaned, dropped, error)) return nullptr;
    if (dropped) bytes = cleaned;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = "unreadable PNG header: " + FailureReason();
        return nullptr;
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        static_cast<std::int64_t>(width) * height > kMaxPixels) {
        error = "a picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels is too large";
        return nullptr;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) {
        error = "cannot decode the PNG: " + FailureReason();
        return nullptr;
    }
    int outWidth = 0, outHeight = 0;
    FitInside(width, height, maxSide, outWidth, outHeight);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight) * 4);
    if (outWidth == width && outHeight == height) {
        std::copy(pixels, pixels + rgba.size(), rgba.begin());
    } else if (!stbir_resize_uint8_srgb(pixels, width, height, 0, rgba.data(), outWidth, outHeight, 0, 4, 3, 0)) {
        stbi_image_free(pixels);
        error = "cannot scale the picture down";
        return nullptr;
    }
    stbi_image_free(pixels);
    return std::make_shared<Texture>(outWidth, outHeight, std::move(rgba));
}

} // namespace vornask
