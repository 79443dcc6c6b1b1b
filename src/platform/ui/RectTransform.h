#pragma once
// RectTransform: where a widget sits inside its parent's rectangle: anchors (fractions of
// the parent), a pivot (fraction of itself), a size added to the anchored span and an
// offset of the pivot from the anchors. The object's Transform scale scales it about the
// pivot. Without a RectTransform parent, the parent rectangle is the canvas. A child of
// a ReadingRow is mirrored within it while the run lays out right to left (UiLayout).
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiRect.h"

namespace vornask {

class RectTransform : public Component {
    VORNASK_COMPONENT(RectTransform, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta)
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f}; // canvas units
    glm::vec2 sizeDelta{100.0f};      // canvas units

    // Anchors spanning the whole parent with no margins.
    void Stretch();
    // Fixed size at a point of the parent (anchor = pivot = `at`).
    void Place(glm::vec2 at, glm::vec2 offset, glm::vec2 size);

    // The rectangle in canvas units, given the parent's.
    UiRect RectIn(const UiRect& parent) const;
    // The rectangle in canvas units, walking up to the canvas.
    UiRect WorldRect() const;
};

} // namespace vornask
