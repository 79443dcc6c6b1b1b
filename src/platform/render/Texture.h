#pragma once
// Texture: RGBA8 pixels kept on the CPU (sRGB colour unless marked linear) and uploaded
// by the renderer on first use. Made on any thread; no GPU state here.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace vornask {

class Texture {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba, bool srgb = true);
    Texture(const Texture&) = delete;

    // A solid colour (0..1 components).
    static std::shared_ptr<Texture> Solid(const glm::vec4& color);
    // A two-colour checkerboard of `cells` squares a side.
    static std::shared_ptr<Texture> Checker(int size, int cells, const glm::vec4& a, const glm::vec4& b);
    // A PNG/JPEG file; null (and a logged warning) when it cannot be read.
    static std::shared_ptr<Texture> Load(const std::string& path, bool srgb = true);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    bool Srgb() const { return mSrgb; }
    const std::vector<std::uint8_t>& Pixels() const { return mPixels; }
    std::uint64_t Id() const { return mId; }

private:
    int mWidth;
    int mHeight;
    std::vector<std::uint8_t> mPixels;
    bool mSrgb;
    std::uint64_t mId;
};

} // namespace vornask
