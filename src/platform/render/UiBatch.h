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

namespace vornask {

// One corner of a quad. The ui shader reads these as described in assets/shaders/ui.vert.
struct UiVertex {
    glm::vec2 position; // output pixels (screen) or canvas units (world)
    glm::vec2 local;    // canvas units from the widget's centre: where the shape and the fill are worked out
    glm::vec2 uv;       // glyphs: atlas pixels; icons: 0..1 in the icon atlas
    glm::vec4 color;    // sRGB, straight alpha
    glm::vec4 shape;    // half width, half height, corner radius, ring width (canvas units)
    glm::vec4 tone;     // shade at the bottom, shade at the top, rim light, gloss
    glm::vec4 ring;     // ring alpha, inside alpha, inside shade, glow
    glm::vec4 fill;     // direction x, y, limit, mode (0 linear, 1 radial clockwise, -1 anticlockwise)
    glm::vec4 kind;     // weights of glyph, box, icon (one of them 1), flags (UiBatch::kFlag...)
};

// A quad: four corners (counter-clockwise from the first) and what they share.
struct UiQuad {
    glm::vec2 position[4];
    glm::vec2 local[4];
    glm::vec2 uv[4];
    glm::vec4 color[4];
    glm::vec4 shape{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec4 tone{1.0f, 1.0f, 0.0f, 0.0f};
    glm::vec4 ring{1.0f, 0.0f, 1.0f, 0.0f};
    glm::vec4 fill{0.0f, 0.0f, 1.0f, 0.0f}; // no fill: everything is inside
    glm::vec4 kind{0.0f, 1.0f, 0.0f, 0.0f};

    // Corners of the axis-aligned box [lo, hi] (lo at the bottom left); locals and uvs
    // run from the values at lo to those at hi (either axis may run backwards).
    static UiQuad Axis(glm::vec2 lo, glm::vec2 hi, glm::vec2 localLo, glm::vec2 localHi, const glm::vec4& color);
    void SetUv(glm::vec2 atLo, glm::vec2 atHi);
};

// Which program draws a quad: the shaded one (boxes, icons, glyphs) or the flat one, for
// quads that cover their whole area with their vertex colours (background cells), which
// a software rasterizer fills several times faster.
enum class UiPass { Shaded, Flat };

struct UiDrawRange {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool world = false;
    UiPass pass = UiPass::Shaded;
    glm::mat4 model{1.0f}; // world ranges: canvas units to metres
};

class UiBatch {
public:
    static constexpr int kFlagShadow = 1;

    void Clear();
    // Starts the range that later quads go into.
    void BeginRange(bool world, const glm::mat4& model = glm::mat4(1.0f));
    // A quad of another pass than the one before it starts a new range (a draw call).
    void AddQuad(const UiQuad& quad, UiPass pass = UiPass::Shaded);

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
