#pragma once
// UiBatch: the canvases of one frame as indexed quads, ready to upload: the screen
// canvases as one group of draw ranges (output pixels, origin bottom left) and each
// world-space canvas as a group of its own (canvas units, placed by its model matrix).
// Made on the CPU with no GL state, so it can be built and measured without a GPU.
//
// Each kind of quad has its own program (UiPass), so no pixel pays for the others'
// work. Quads are added in painting order; consecutive quads of one pass (and texture)
// form an element. When a group is closed its elements are put in layers: an element
// goes above every earlier element it overlaps (or into the layer of an overlapped
// element of its own pass), and into a higher layer that already draws its pass when
// there is one, so elements that do not overlap share a draw call whatever their
// order. Each layer is one call per pass in it; what overlaps still draws in the order
// it was added. Opaque flat cells are a pass of their own, drawn without blending.
//
// A clip rectangle (SetClip) cuts later quads to it on the CPU: axis-aligned quads are
// cut exactly, their attributes interpolated; others are kept or dropped whole.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/UiRect.h"

namespace vornask {

class Texture;

// One corner of a quad. The ui programs read these as described in assets/shaders/ui.vert.
struct UiVertex {
    glm::vec2 position;        // output pixels (screen) or canvas units (world)
    glm::vec2 local;           // canvas units from the widget's centre: where the shape and the fill are worked out
    glm::vec2 uv;              // glyphs and icons: atlas pixels; images: texture 0..1; boxes: x is the shadow flag
    std::uint8_t color[4];     // sRGB, straight alpha
    glm::vec4 shape;           // half width, half height, corner radius, ring width (canvas units)
    glm::vec4 tone;            // shade at the bottom, shade at the top, rim light, gloss
    glm::vec4 ring;            // ring alpha, inside alpha, inside shade, glow
    glm::vec4 fill;            // direction x, y, limit, mode (0 linear, 1 radial clockwise, -1 anticlockwise)
};
static_assert(sizeof(UiVertex) == 92, "no padding: batches are compared byte for byte");

// Which program draws a quad.
enum class UiPass {
    Flat,  // covers its whole area with its vertex colours (background cells)
    Box,   // a rounded rectangle or ring, shaded by numbers, with its shadow or glow
    Icon,  // a signed distance from the icon strip of the atlas
    Glyph, // coverage from the glyph atlas
    Image, // an RGBA texture of its own (RawImage)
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

    // Corners of the axis-aligned box [lo, hi] (lo at the bottom left); locals and uvs
    // run from the values at lo to those at hi (either axis may run backwards).
    static UiQuad Axis(glm::vec2 lo, glm::vec2 hi, glm::vec2 localLo, glm::vec2 localHi, const glm::vec4& color);
    void SetUv(glm::vec2 atLo, glm::vec2 atHi);
    // Cuts an axis-aligned quad to `clip` (position units); false when nothing is left.
    // Other quads are left whole when their bounds touch `clip`.
    bool ClipTo(const UiRect& clip);
    UiRect Bounds() const;
};

struct UiDrawRange {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool world = false;
    UiPass pass = UiPass::Box;
    std::shared_ptr<Texture> texture; // Image ranges: the texture
    bool opaque = false;              // Flat ranges whose every colour is opaque: drawn without blending
    bool repeat = false;              // Image ranges: some uv lies outside 0..1, so the texture tiles
    glm::mat4 model{1.0f};            // world ranges: canvas units to metres
};

class UiBatch {
public:
    void Clear();
    // Closes the group being added to and starts another.
    void BeginRange(bool world, const glm::mat4& model = glm::mat4(1.0f));
    void AddQuad(const UiQuad& quad, UiPass pass = UiPass::Box);
    // An Image quad drawing `texture`.
    void AddImageQuad(const UiQuad& quad, std::shared_ptr<Texture> texture);
    // Closes the last group: Vertices, Indices and Ranges are complete after it.
    void Finish();

    // Later quads are cut to `clip` (position units), or not at all.
    void SetClip(const std::optional<UiRect>& clip) { mClip = clip; }
    const std::optional<UiRect>& Clip() const { return mClip; }

    const std::vector<UiVertex>& Vertices() const { return mVertices; }
    const std::vector<std::uint32_t>& Indices() const { return mIndices; }
    // Ranges with at least one quad, in drawing order.
    const std::vector<UiDrawRange>& Ranges() const { return mRanges; }
    std::size_t QuadCount() const { return mVertices.size() / 4; }

private:
    struct Element {
        UiPass pass = UiPass::Box;
        std::shared_ptr<Texture> texture;
        bool opaque = false;
        UiRect bounds;
        std::uint32_t firstQuad = 0;
        std::uint32_t quadCount = 0;
        int layer = 0;
    };
    static bool SameKey(const Element& a, const Element& b);
    void Add(const UiQuad& quad, UiPass pass, std::shared_ptr<Texture> texture);
    void CloseGroup();
    void AssignLayers();
    void Emit(const UiQuad& quad, UiVertex* vertices, std::uint32_t* indices);

    std::vector<UiVertex> mVertices;
    std::vector<std::uint32_t> mIndices;
    std::vector<UiDrawRange> mRanges;
    // The open group: its quads in painting order, grouped into elements.
    std::vector<UiQuad> mQuads;
    std::vector<Element> mElements;
    std::vector<std::uint32_t> mOrder; // scratch: elements by layer
    UiDrawRange mGroup;                // world flag and model of the open group
    std::optional<UiRect> mClip;
};

} // namespace vornask
