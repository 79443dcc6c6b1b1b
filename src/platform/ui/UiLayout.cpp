/*
 * Keeps the reading direction as a service on the engine and works out from it which objects are
 * mirrored, looking it up afresh on each query so that a change needs no refresh.
 */
#include "platform/ui/UiLayout.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ReadingRow.h"

namespace vornask {

LayoutDirection UiLayout::DirectionOf(Engine& engine) {
    const UiLayout* layout = engine.GetServices().Get<UiLayout>();
    return layout ? layout->direction : LayoutDirection::LeftToRight;
}

void UiLayout::SetDirection(Engine& engine, LayoutDirection direction) {
    if (UiLayout* layout = engine.GetServices().Get<UiLayout>()) {
        layout->direction = direction;
        return;
    }
    auto layout = std::make_shared<UiLayout>();
    layout->direction = direction;
    engine.GetServices().Set<UiLayout>(std::move(layout));
}

bool UiLayout::Mirrored(const GameObject& object) {
    const GameObject* parent = object.Parent();
    // Just the direct parent counts, so an object deeper inside a row is judged by its own parent.
    if (!parent || !parent->GetComponent<ReadingRow>()) return false;
    return DirectionOf(object.GetEngine()) == LayoutDirection::RightToLeft;
}

UiRect UiLayout::MirrorIn(const UiRect& rect, const UiRect& within) {
    const float axis = within.min.x + within.max.x; // twice the centre line
    UiRect mirrored = rect;
    // The edges trade places so that min stays left of max: within 100..500 the axis is 600, and
    // 120..200 becomes 400..480.
    mirrored.min.x = axis - rect.max.x;
    mirrored.max.x = axis - rect.min.x;
    return mirrored;
}

} // namespace vornask
