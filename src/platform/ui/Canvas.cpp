/*
 * Works out how large a canvas is in its own units and whether it is the outermost one.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Screen.h"

namespace vornask {

// Averaging the logarithms gives the geometric mean of both ratios: 3840x1080 has ratios 2 and 1,
// so the factor is about 1.41 and the canvas about 2715x764 units. Sizes below 1 count as 1 to
// keep the logarithm finite.
float Canvas::ScaleFactor(int screenWidth, int screenHeight) {
    float w = std::log2(std::max(screenWidth, 1) / kReferenceWidth);
    float h = std::log2(std::max(screenHeight, 1) / kReferenceHeight);
    return std::exp2(0.5f * w + 0.5f * h);
}

UiRect Canvas::CanvasRect() const {
    if (worldSpace) return UiRect{{0.0f, 0.0f}, {kReferenceWidth, kReferenceHeight}};
    const Screen* screen = GetEngine().GetServices().Get<Screen>();
    int width = screen ? screen->width : static_cast<int>(kReferenceWidth);
    int height = screen ? screen->height : static_cast<int>(kReferenceHeight);
    float scale = ScaleFactor(width, height);
    return UiRect{{0.0f, 0.0f}, {width / scale, height / scale}};
}

bool Canvas::IsRootCanvas() const {
    for (const GameObject* o = GetGameObject().Parent(); o; o = o->Parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

} // namespace vornask
