#pragma once
// RawImage: a widget that shows a texture of its own (a native ad's icon, a colour wheel
// made in code, a picture), tinted by its colour, showing the part of the texture in
// its uv rectangle (outside 0..1 the texture tiles). Without a texture it shows nothing.
// Takes pointer events like an Image while it is a raycast target.
#include <memory>

#include <glm/vec4.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace vornask {

class Texture;

class RawImage : public Component {
    VORNASK_COMPONENT(RawImage, color, uvRect, raycastTarget)
public:
    std::shared_ptr<Texture> texture; // RGBA pixels, rows from the top (platform/render/Texture.h)
    Color color;                      // tint (sRGB), multiplies the texture
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f}; // x, y, width, height of the shown part (texture 0..1, y up)
    bool raycastTarget = true; // takes pointer events (and so blocks what is below)
};

} // namespace vornask
