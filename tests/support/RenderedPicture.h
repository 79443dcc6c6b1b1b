#pragma once
// RenderedPicture: one offscreen frame of a test engine through its main camera, read on
// the image: the mean colour of a patch, a world point's pixel, and a copy kept as a PNG
// for people to look at.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace vornask {
class Engine;
class OffscreenRenderer;
}

namespace vornask::test {

struct RenderedPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // rows from the top

    // Renders `engine` (failures are test failures).
    static RenderedPicture Take(OffscreenRenderer& renderer, Engine& engine, int width, int height);
    // Writes the picture as `directory`/render/`name` (a PNG).
    void Keep(const std::string& directory, const std::string& name) const;
    // Mean colour (0..1) of the (2r+1)² pixels around `at`.
    glm::vec3 Patch(glm::ivec2 at, int r = 2) const;
    // Where the engine's main camera sees a world point in a picture of this size.
    glm::ivec2 PixelOf(Engine& engine, const glm::vec3& world) const;
};

float Luminance(const glm::vec3& c);

} // namespace vornask::test
