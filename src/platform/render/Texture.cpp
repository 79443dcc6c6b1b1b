/*
 * Builds RGBA8 pixel arrays from a colour, a checker pattern or an image file. Each path ends in
 * the constructor, which checks the byte count against the size and swaps in a single white pixel
 * on a mismatch, so a built texture has at least one pixel and four bytes for each.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

// stb_image kept private to this file, so no other library's copy can clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "platform/core/Log.h"

namespace vornask {
namespace {

// Atomic because textures may be built on several threads at once and each needs its own id.
std::atomic<std::uint64_t> gNextTextureId{1};

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

} // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, bool srgb)
    : mWidth(width), mHeight(height), mPixels(std::move(rgba)), mSrgb(srgb), mId(gNextTextureId++) {
    // Negative sizes count as zero, since casting them to size_t would give huge values; the zero
    // total is then caught below.
    const auto expected = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4;
    if (mPixels.size() != expected || expected == 0) {
        Log::Warning("Texture of ", width, "x", height, " has ", mPixels.size(), " bytes; using one white pixel");
        mWidth = mHeight = 1;
        mPixels = {255, 255, 255, 255};
    }
}

std::shared_ptr<Texture> Texture::Solid(const glm::vec4& color) {
    return std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)});
}

std::shared_ptr<Texture> Texture::Checker(int size, int cells, const glm::vec4& a, const glm::vec4& b) {
    size = std::max(size, 1);
    // A cell is at least one pixel wide.
    cells = std::clamp(cells, 1, size);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Integer division finds the cell: with size 8 and cells 2, x 3 is in cell 0 and x 4
            // in cell 1. An odd sum of column and row takes b.
            const glm::vec4& c = ((x * cells / size) + (y * cells / size)) % 2 ? b : a;
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4];
            for (int i = 0; i < 4; ++i) p[i] = ToByte(c[i]);
        }
    return std::make_shared<Texture>(size, size, std::move(pixels));
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, bool srgb) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image deliver RGBA whatever the file holds; channels only receives the
    // file's own count.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Warning("Cannot read the image '", path, "': ", stbi_failure_reason());
        return nullptr;
    }
    // The pixels are copied out before stb_image's buffer is freed.
    std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return std::make_shared<Texture>(w, h, std::move(rgba), srgb);
}

} // namespace vornask
