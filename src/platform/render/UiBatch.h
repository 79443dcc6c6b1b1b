#pragma once
// UiBatch: the canvases of one frame as indexed quads, ready to upload: the screen
// canvases as one range (output pixels, origin bottom left) and each world-space canvas
// as a range of its own (canvas units, placed by its model matrix). Made on the CPU with
// no GL state, so it can be built and measured without a GPU.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/UiSprite.h"

namespace vornask {

struct UiVertex {
    glm::vec2 position; // output pixels (screen) or canvas units (world)
    glm::vec2 local;    // shapes: canvas units from the rect centre; glyphs: atlas pixels
    glm::vec4 color;    // sRGB, straight alpha
    glm::vec4 shape;    // half width, half height (canvas units), corner radius, fill amount
    glm::vec4 style;    // shape, fill method, fill origin, flags (UiBatch::kFlag...)
};

// One quad: `positionMin`/`positionMax` are opposite corners and `localAtMin`/`localAtMax`
// the local coordinates there (either axis may run backwards, as glyph rows do).
struct UiQuad {
    glm::vec2 positionMin{0.0f}, positionMax{0.0f};
    glm::vec2 localAtMin{0.0f}, localAtMax{0.0f};
    glm::vec4 color{1.0f};
    glm::vec4 shape{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 style{0.0f};
};

struct UiDrawRange {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool world = false;
    glm::mat4 model{1.0f}; // world ranges: canvas units to metres
};

class UiBatch {
public:
    static constexpr int kFlagClockwise = 1;
    static constexpr int kFlagShadow = 2;

    void Clear();
    // Starts the range that later quads go into.
    void BeginRange(bool world, const glm::mat4& model = glm::mat4(1.0f));
    void AddQuad(const UiQuad& quad);

    const std::vector<UiVertex>& Vertices() const { return mVertices; }
    const std::vector<std::uint32_t>& Indices() const { return mIndices; }
    // Ranges with at least one quad, in drawing order.
    const std::vector<UiDrawRange>& Ranges() const { return mRanges; }
    std::size_t QuadCount() const { return mVertices.size() / 4; }

private:
    std::vector<UiVertex> mVertices;
    std::vector<std::uint32_t> mIndices;
    std::vector<UiDrawRange> mRanges;
    bool mOpen = false; // the last range takes the next quad
    UiDrawRange mPending;
};

} // namespace vornask
