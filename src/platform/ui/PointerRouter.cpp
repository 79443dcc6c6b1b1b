/*
 * Finds the widget under a screen point and remembers, for each pointer, what its press hit. Press
 * decides whether the gesture belongs to a widget or to the world; Move and Release follow that
 * record wherever the pointer goes. Release removes the record, so moves and releases without a
 * press do nothing.
 */
#include "platform/ui/PointerRouter.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace vornask {
namespace {

// Returns a copy, with the default size when no Screen service is registered.
Screen ScreenOf(Engine& engine) {
    const Screen* screen = engine.GetServices().Get<Screen>();
    return screen ? *screen : Screen{};
}

// One enabled component that takes events is enough. A PointerTarget counts by itself, while
// images and texts count only with their raycastTarget flag set.
bool IsRaycastTarget(const GameObject& object) {
    if (!object.GetComponent<RectTransform>()) return false;
    for (const auto& c : object.Components()) {
        if (!c->IsEnabled() || c->IsDestroyed()) continue;
        if (dynamic_cast<const PointerTarget*>(c.get())) return true;
        if (auto* image = dynamic_cast<const Image*>(c.get()); image && image->raycastTarget) return true;
        if (auto* raw = dynamic_cast<const RawImage*>(c.get()); raw && raw->raycastTarget) return true;
        if (auto* text = dynamic_cast<const Text*>(c.get()); text && text->raycastTarget) return true;
    }
    return false;
}

// The RectTransform is part of the test because HitIn uses it without checking for null.
bool IsMask(const GameObject& object) {
    const RectMask* mask = object.GetComponent<RectMask>();
    return mask && mask->IsEnabled() && !mask->IsDestroyed() && object.GetComponent<RectTransform>();
}

// Topmost first: later children are drawn over earlier ones and over their parent. The
// children of a mask are hit only inside the mask's rectangle, where they show.
GameObject* HitIn(GameObject& object, glm::vec2 point) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return nullptr;
    const bool childrenShow = !IsMask(object) || object.GetComponent<RectTransform>()->WorldRect().Contains(point);
    if (childrenShow)
        for (std::size_t i = object.ChildCount(); i-- > 0;)
            if (GameObject* hit = HitIn(object.Child(i), point)) return hit;
    // The children were tried first, even where they stick out of an unmasked parent, so this
    // rectangle decides only for the object itself.
    if (!IsRaycastTarget(object)) return nullptr;
    return object.GetComponent<RectTransform>()->WorldRect().Contains(point) ? &object : nullptr;
}

std::vector<Canvas*> ScreenCanvases(Engine& engine) {
    std::vector<Canvas*> canvases;
    // Only root canvases are listed; a nested canvas is reached through its root's children.
    for (Canvas* canvas : engine.FindObjectsOfType<Canvas>())
        if (!canvas->worldSpace && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) canvases.push_back(canvas);
    // Stable: equal sorting orders keep scene order, later ones on top.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

} // namespace

float PointerRouter::Scale() const {
    Screen screen = ScreenOf(mEngine);
    return Canvas::ScaleFactor(screen.width, screen.height);
}

// Flips y in pixels, then divides by the scale. At scale 0.5 and height 540, the screen point
// (100, 500) becomes (200, 80).
glm::vec2 PointerRouter::ToCanvas(glm::vec2 screen) const {
    float scale = Scale();
    return {screen.x / scale, (ScreenOf(mEngine).height - screen.y) / scale};
}

// Accepts null, since dynamic_cast of a null pointer gives null.
PointerTarget* PointerRouter::AsTarget(Component* component) {
    auto* target = dynamic_cast<PointerTarget*>(component);
    return target && component->IsActiveAndEnabled() ? target : nullptr;
}

GameObject* PointerRouter::HitTest(glm::vec2 screen) const {
    glm::vec2 point = ToCanvas(screen);
    std::vector<Canvas*> canvases = ScreenCanvases(mEngine);
    // The list is sorted from bottom to top, so it is walked backwards.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (GameObject* hit = HitIn((*it)->GetGameObject(), point)) return hit;
    return nullptr;
}

// Stops at the first active target even if it is not interactable. Callers test that afterwards,
// so a greyed-out button does not pass its press on to a clickable ancestor.
PointerTarget* PointerRouter::TargetOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (PointerTarget* target = AsTarget(c.get())) return target;
    return nullptr;
}

PointerTarget* PointerRouter::TargetAt(glm::vec2 screen) const {
    GameObject* hit = HitTest(screen);
    PointerTarget* target = hit ? TargetOf(*hit) : nullptr;
    return target && target->IsInteractable() ? target : nullptr;
}

// The reverse of ToCanvas: scales first, then flips y.
std::optional<glm::vec2> PointerRouter::ScreenCenter(const GameObject& object) const {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    if (!rect || !canvas || canvas->worldSpace) return std::nullopt;
    glm::vec2 center = rect->WorldRect().Center();
    float scale = Scale();
    return glm::vec2(center.x * scale, ScreenOf(mEngine).height - center.y * scale);
}

void PointerRouter::Press(int pointer, glm::vec2 screen) {
    Pointer state;
    state.last = screen;
    GameObject* hit = HitTest(screen);
    state.world = hit == nullptr;
    PointerTarget* target = hit ? TargetOf(*hit) : nullptr;
    if (target && target->IsInteractable()) state.target = dynamic_cast<Component*>(target);
    // Stored before anyone is told, so a handler already sees this pointer as pressed. A second
    // press of the same pointer replaces the first record.
    mPointers[pointer] = state;
    if (state.world) mWorldPressed.Emit(pointer, screen);
    else if (state.target) target->OnPointerDown();
}

void PointerRouter::Move(int pointer, glm::vec2 screen) {
    auto it = mPointers.find(pointer);
    if (it == mPointers.end()) return;
    // From (100, 300) to (110, 290) gives (10, 10): right and up.
    glm::vec2 delta{screen.x - it->second.last.x, it->second.last.y - screen.y}; // y up
    it->second.last = screen;
    if (it->second.world) {
        mWorldDragged.Emit(pointer, delta);
    } else if (Component* c = it->second.target.Get()) {
        // Checked again on every move, so a widget disabled during the press gets no more drags. A
        // press that hit a plain panel has no target, and its moves go nowhere.
        if (PointerTarget* target = AsTarget(c)) target->OnDrag(delta.x, delta.y);
    }
}

void PointerRouter::Release(int pointer, glm::vec2 screen) {
    auto it = mPointers.find(pointer);
    if (it == mPointers.end()) return;
    // Copied and erased before the callbacks, so a handler sees the pointer as released and may
    // start a new press without losing it.
    Pointer state = it->second;
    mPointers.erase(it);
    if (state.world) {
        mWorldReleased.Emit(pointer, screen);
        return;
    }
    Component* c = state.target.Get();
    PointerTarget* target = c ? AsTarget(c) : nullptr;
    if (!target) return;
    target->OnPointerUp();
    // The hit test runs after OnPointerUp, so what that handler changes counts. A target that is
    // no longer interactable gets the release but no click.
    if (TargetAt(screen) == target) target->OnPointerClick();
}

} // namespace vornask
