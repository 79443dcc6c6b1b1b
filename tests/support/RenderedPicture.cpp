/*
 * Captures one frame as RGBA bytes and answers questions about it in pixels. Take fills the
 * picture, PixelOf projects a world point to a pixel, and Patch averages the colour around such a
 * pixel. A failed capture or PNG write is a non-fatal gtest failure, so the test carries on after
 * it.
 */
#include "RenderedPicture.h"

#include <filesystem>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PngWriter.h"

namespace vornask::test {

RenderedPicture RenderedPicture::Take(OffscreenRenderer& renderer, Engine& engine, int width, int height) {
    RenderedPicture picture;
    picture.width = width;
    picture.height = height;
    std::string error;
    EXPECT_TRUE(renderer.Capture(engine, width, height, picture.rgba, error)) << error;
    return picture;
}

void RenderedPicture::Keep(const std::string& directory, const std::string& name) const {
    // Without pixels there is nothing to write, so no directory is made either.
    if (rgba.empty()) return;
    const std::filesystem::path dir = std::filesystem::path(directory) / "render";
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(PngWriter::Write((dir / name).string(), width, height, rgba, error)) << error;
}

glm::vec3 RenderedPicture::Patch(glm::ivec2 at, int r) const {
    glm::vec3 sum(0.0f);
    int count = 0;
    for (int y = at.y - r; y <= at.y + r; ++y)
        for (int x = at.x - r; x <= at.x + r; ++x) {
            // Pixels outside the picture are left out, not counted as black: at (0, 0) with r = 2,
            // 9 of the 25 are averaged.
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            // Rows are packed without padding: in a picture 100 wide, pixel (3, 2) starts at byte
            // (2 * 100 + 3) * 4 = 812.
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                           static_cast<std::size_t>(x)) * 4];
            sum += glm::vec3(p[0], p[1], p[2]) / 255.0f;
            ++count;
        }
    // A patch wholly outside the picture gives black instead of a division by zero.
    return count ? sum / static_cast<float>(count) : sum;
}

glm::ivec2 RenderedPicture::PixelOf(Engine& engine, const glm::vec3& world) const {
    Camera* camera = Camera::Main(engine);
    // Without a main camera the result is a pixel outside the picture.
    if (!camera) return {-1, -1};
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const glm::vec4 clip = camera->ProjectionMatrix(aspect) * camera->ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Clip space has y up while rows run down, so y is flipped: in a 200x100 picture, ndc (0.5,
    // 0.5) lands on pixel (150, 25).
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(width)),
            static_cast<int>((0.5f - ndc.y * 0.5f) * static_cast<float>(height))};
}

// The Rec. 709 weights add up to 1, so white gives 1; they are applied to the colour as it is,
// with no gamma conversion.
float Luminance(const glm::vec3& c) { return glm::dot(c, glm::vec3(0.2126f, 0.7152f, 0.0722f)); }

} // namespace vornask::test
