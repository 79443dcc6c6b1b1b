#include "platform/ui/BackButton.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/PointerTarget.h"

namespace vornask {
namespace {

// The marked buttons under an object, in draw order (a parent before its children,
// earlier siblings before later ones).
void Collect(GameObject& object, std::vector<BackButton*>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (BackButton* back = object.GetComponent<BackButton>(); back && back->IsActiveAndEnabled()) out.push_back(back);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i), out);
}

// Active root screen canvases, bottom first (equal orders keep scene order).
std::vector<Canvas*> CanvasesBottomFirst(Engine& engine) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : engine.FindObjectsOfType<Canvas>())
        if (!canvas->worldSpace && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

// A tap on the button's centre would reach it.
bool Reachable(const PointerRouter& router, const BackButton& back) {
    PointerTarget* target = PointerRouter::TargetOf(back.GetGameObject());
    if (!target || !target->IsInteractable()) return false;
    std::optional<glm::vec2> centre = router.ScreenCenter(back.GetGameObject());
    return centre && router.TargetAt(*centre) == target;
}

} // namespace

bool BackButton::Accepts(BackControl control) const {
    switch (control) {
    case BackControl::Escape: return escape;
    case BackControl::PadB: return padB;
    case BackControl::PadStart: return padStart;
    }
    return false;
}

BackButton* BackButton::Topmost(Engine& engine, BackControl control) {
    const PointerRouter* router = engine.GetServices().Get<PointerRouter>();
    if (!router) return nullptr; // nothing is on a screen without one
    std::vector<BackButton*> marked;
    for (Canvas* canvas : CanvasesBottomFirst(engine)) Collect(canvas->GetGameObject(), marked);
    for (auto it = marked.rbegin(); it != marked.rend(); ++it)
        if ((*it)->Accepts(control) && Reachable(*router, **it)) return *it;
    return nullptr;
}

bool BackButton::PressTopmost(Engine& engine, BackControl control) {
    BackButton* back = Topmost(engine, control);
    if (!back) return false;
    PointerTarget* target = PointerRouter::TargetOf(back->GetGameObject());
    target->OnPointerDown();
    target->OnPointerUp();
    target->OnPointerClick();
    return true;
}

} // namespace vornask
