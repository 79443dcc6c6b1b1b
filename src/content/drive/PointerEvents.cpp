/*
 * Looks the object's components up afresh on each call, so widgets added, disabled or destroyed
 * later need no registration here. The widgets get an event first, and the bound listeners run
 * after them.
 */
#include "content/drive/PointerEvents.h"

namespace vornask {

std::vector<PointerTarget*> PointerEvents::Others() const {
    std::vector<PointerTarget*> others;
    // Leaving this component out stops the forwarding from calling itself without end.
    for (const auto& component : GetGameObject().Components())
        if (auto* target = dynamic_cast<PointerTarget*>(component.get());
            target && target != this && !component->IsDestroyed() && component->IsEnabled())
            others.push_back(target);
    return others;
}

bool PointerEvents::IsInteractable() const {
    // One refusing widget blocks the whole object; with no other target the answer is true.
    for (PointerTarget* other : Others())
        if (!other->IsInteractable()) return false;
    return true;
}

void PointerEvents::OnPointerDown() {
    for (PointerTarget* other : Others()) other->OnPointerDown();
    for (const auto& listener : mDown) listener();
}

void PointerEvents::OnPointerUp() {
    for (PointerTarget* other : Others()) other->OnPointerUp();
    for (const auto& listener : mUp) listener();
}

void PointerEvents::OnPointerClick() {
    for (PointerTarget* other : Others()) other->OnPointerClick();
}

void PointerEvents::OnDrag(float dx, float dy) {
    for (PointerTarget* other : Others()) other->OnDrag(dx, dy);
}

} // namespace vornask
