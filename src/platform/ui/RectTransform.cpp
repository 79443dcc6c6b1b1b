/*
 * Works out rectangles from the current anchors, pivot, scale and parents each time they are asked
 * for. WorldRect finds the parent rectangle, going up through the parents, and RectIn places the
 * widget in it.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace vornask {

void RectTransform::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    pivot = glm::vec2(0.5f);
    anchoredPosition = glm::vec2(0.0f);
    sizeDelta = glm::vec2(0.0f);
}

void RectTransform::Place(glm::vec2 at, glm::vec2 offset, glm::vec2 size) {
    anchorMin = anchorMax = pivot = at;
    anchoredPosition = offset;
    sizeDelta = size;
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
    glm::vec2 parentSize = parent.Size();
    glm::vec2 lo = parent.min + anchorMin * parentSize;
    glm::vec2 hi = parent.min + anchorMax * parentSize;
    glm::vec2 size = (hi - lo) + sizeDelta;
    // With a parent spanning 0..200, both anchors 0.5, pivot 0, offset 10 and sizeDelta 50, the
    // pivot lands at 110 and the widget spans 110..160. A scale of 2 makes that 110..210, because
    // the pivot stays put.
    glm::vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    glm::vec3 scale = GetGameObject().GetTransform().LocalScale();
    size *= glm::vec2(scale.x, scale.y);
    UiRect rect;
    rect.min = pivotAt - pivot * size;
    rect.max = rect.min + size;
    // In a reading row laid out right to left the place is mirrored within the row.
    if (UiLayout::Mirrored(GetGameObject())) rect = UiLayout::MirrorIn(rect, parent);
    return rect;
}

UiRect RectTransform::WorldRect() const {
    const GameObject* parent = GetGameObject().Parent();
    // A canvas object's own rectangle is the canvas.
    if (const Canvas* canvas = GetGameObject().GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        return canvas->CanvasRect();
    if (!parent) return RectIn(UiRect{{0.0f, 0.0f}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight}});
    if (const RectTransform* up = parent->GetComponent<RectTransform>()) return RectIn(up->WorldRect());
    if (const Canvas* canvas = parent->GetComponent<Canvas>()) return RectIn(canvas->CanvasRect());
    // A parent with neither a RectTransform nor a Canvas ends the walk: the reference size is
    // used, whatever lies further up.
    return RectIn(UiRect{{0.0f, 0.0f}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight}});
}

} // namespace vornask
