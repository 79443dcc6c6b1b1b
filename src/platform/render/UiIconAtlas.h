#pragma once
// UiIconAtlas: the icons baked once into a single-channel texture, one square cell each
// holding the icon's signed distance from ui_shapes.glsl. Drawn from the distance, an
// icon keeps crisp edges far above the cell's size. The UI renderer copies this strip
// below the glyphs in its atlas texture, so glyphs and icons are one texture read. The
// cell layout is known without GL (the batch builder needs it).
#include <string>

#include <glm/vec2.hpp>

#include "platform/render/GlHandle.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/UiSprite.h"

namespace vornask {

class UiIconAtlas {
public:
    static constexpr int kCell = 128; // pixels a side
    static constexpr int kColumns = 8;
    static constexpr int kRows = 2;
    static constexpr float kReach = 1.1f;  // icon units from a cell's centre to its edge
    static constexpr float kEncode = 2.0f; // red per icon unit of distance (about 0.25 units each way)

    UiIconAtlas() = default;
    UiIconAtlas(const UiIconAtlas&) = delete;

    static constexpr int kWidth = kCell * kColumns; // pixels
    static constexpr int kHeight = kCell * kRows;

    // Pixels of a cell's bottom-left and top-right corners in the strip (rows upwards).
    static void CellOf(UiIcon icon, glm::vec2& lo, glm::vec2& hi);

    // Draws every icon into the strip's texture (GL context current); false with the reason.
    bool Bake(GlslDialect dialect, std::string& error);
    void Release(); // frees the GL objects now (context current)
    unsigned Framebuffer() const { return mFramebuffer.Id(); } // reads the strip

private:
    GlTextureHandle mTexture;
    GlFramebufferHandle mFramebuffer;
};

} // namespace vornask
