#pragma once
// UiBackgrounds: the full-screen backgrounds as vertex colours, so they cost the GPU no
// more than a flat fill: a grid of cells whose corners carry the gradient, the soft
// glows and (for the dimming behind a dialog) the darker edges, plus thin diagonal
// streaks on the splash and loading screens. Colours are sRGB, times the tint.
#include <glm/vec4.hpp>

#include "platform/render/UiSprite.h"
#include "platform/ui/UiRect.h"

namespace vornask {

class UiBatch;

class UiBackgrounds {
public:
    // `rect` in canvas units; `scale` output units per canvas unit.
    static void Add(UiBackground background, const UiRect& rect, const glm::vec4& tint, float scale, UiBatch& batch);
    // The colour at a point of the background (uv 0..1 from the bottom left).
    static glm::vec4 ColorAt(UiBackground background, glm::vec2 uv, float aspect);

private:
    static void AddStreaks(const UiRect& rect, const glm::vec4& tint, float strength, float scale, UiBatch& batch);
};

} // namespace vornask
