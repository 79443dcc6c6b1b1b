/*
 * Turns key and pad presses into focus moves, clicks and back events. The candidates are gathered
 * afresh from the scene for each request, so widgets that were hidden, disabled or masked since
 * the last press drop out. Move and Submit both go through EnsureFocus first, which keeps a focus
 * that is still a candidate and otherwise picks a new one; mFocused is the only focus state kept
 * between presses.
 */
#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace vornask {
namespace {

// Holds plain pointers into the scene, so a list of these is good only for the request that built
// it.
struct Candidate {
    Component* component;
    PointerTarget* target;
    glm::vec2 center;
};

// The part of a rectangle that another shares (empty when min passes max).
UiRect Shared(const UiRect& a, const UiRect& b) { return {glm::max(a.min, b.min), glm::min(a.max, b.max)}; }

// Widgets below a mask take focus only where they show, as they take presses: their
// centre must lie inside every mask above them.
void Collect(GameObject& object, std::vector<Candidate>& out, const std::optional<UiRect>& clip) {
    if (!object.ActiveInHierarchy()) return;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect && (!clip || clip->Contains(rect->WorldRect().Center())))
        for (const auto& c : object.Components())
            if (auto* target = dynamic_cast<PointerTarget*>(c.get());
                target && c->IsActiveAndEnabled() && target->IsInteractable()) {
                out.push_back({c.get(), target, rect->WorldRect().Center()});
                // One entry per object: the first component that can be pressed stands for it.
                break;
            }
    // A mask limits its children, not its own object, which was tested against the outer clip
    // above.
    std::optional<UiRect> childClip = clip;
    // Nested masks narrow the clip: 0..100 and 50..150 across leave 50..100. A mask that is
    // disabled or has no RectTransform passes the outer clip on unchanged.
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->IsEnabled() && !mask->IsDestroyed() && rect)
        childClip = clip ? Shared(*clip, rect->WorldRect()) : rect->WorldRect();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i), out, childClip);
}

// The active root screen canvases, topmost first.
std::vector<Canvas*> ScreenCanvases(Engine& engine) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : engine.FindObjectsOfType<Canvas>())
        if (!canvas->worldSpace && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas() &&
            (canvas->focusable || canvas->modal))
            canvases.push_back(canvas);
    // A stable sort leaves canvases of equal order as the engine listed them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    return canvases;
}

// The widgets of the topmost screen canvas that has any, down to the first modal one.
std::vector<Candidate> Candidates(Engine& engine) {
    for (Canvas* canvas : ScreenCanvases(engine)) {
        std::vector<Candidate> found;
        Collect(canvas->GetGameObject(), found, std::nullopt);
        // A modal canvas returns even an empty list, which stops the search; an empty canvas that
        // is not modal lets it go on below.
        if (!found.empty() || canvas->modal) return found;
    }
    return {};
}

bool ModalShowing(Engine& engine) {
    const std::vector<Canvas*> canvases = ScreenCanvases(engine);
    return std::any_of(canvases.begin(), canvases.end(), [](const Canvas* c) { return c->modal; });
}

bool Pressed(const Input& input, const char* key, const char* button) {
    return input.WasKeyPressed(key) || input.WasGamepadButtonPressed(button);
}

} // namespace

void FocusNavigator::OnInput(Engine& engine) {
    const Input& in = *mInput;
    if (Pressed(in, "Up", "DPadUp")) Move(engine, {0, 1});
    if (Pressed(in, "Down", "DPadDown")) Move(engine, {0, -1});
    if (Pressed(in, "Left", "DPadLeft")) Move(engine, {-1, 0});
    if (Pressed(in, "Right", "DPadRight")) Move(engine, {1, 0});
    if (Pressed(in, "Return", "A")) Submit(engine);
    // Tested after Submit, so a modal canvas that the click has just opened already holds back
    // this frame's back events.
    if (ModalShowing(engine)) return;
    if (in.WasKeyPressed("Escape")) mBack.Emit(BackControl::Escape);
    if (in.WasGamepadButtonPressed("B")) mBack.Emit(BackControl::PadB);
    if (in.WasGamepadButtonPressed("Start")) mBack.Emit(BackControl::PadStart);
}

// True only when the focus was already on a candidate. False means it was just placed, or that
// there is nothing to focus; callers tell these apart by mFocused.
bool FocusNavigator::EnsureFocus(Engine& engine) {
    std::vector<Candidate> candidates = Candidates(engine);
    Component* focused = mFocused.Get();
    for (const Candidate& c : candidates)
        if (c.component == focused) return true;
    if (candidates.empty()) {
        mFocused.Reset();
        return false;
    }
    // Start at the top-left widget, as a player reads a screen.
    auto first = std::min_element(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        // Canvas y points up, so the larger y is higher on the screen and comes first; x decides
        // only between equal heights.
        return a.center.y != b.center.y ? a.center.y > b.center.y : a.center.x < b.center.x;
    });
    mFocused = first->component;
    return false;
}

bool FocusNavigator::Move(Engine& engine, glm::vec2 direction) {
    if (!EnsureFocus(engine)) return mFocused.Get() != nullptr; // the first press only shows the focus
    std::vector<Candidate> candidates = Candidates(engine);
    glm::vec2 from{0.0f};
    for (const Candidate& c : candidates)
        if (c.component == mFocused.Get()) from = c.center;
    glm::vec2 dir = glm::normalize(direction);
    Component* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : candidates) {
        glm::vec2 offset = c.center - from;
        float along = glm::dot(offset, dir);
        // Leaves out the focused widget and those behind, level with it or no more than one unit
        // ahead.
        if (c.component == mFocused.Get() || along <= 1.0f) continue;
        // The cross product with a unit direction is the sideways distance from the line of the
        // move.
        float across = std::abs(offset.x * dir.y - offset.y * dir.x);
        // The lowest score wins: a widget 100 ahead and in line scores 100, while one 60 ahead and
        // 30 aside scores 120 and loses.
        float score = along + 2.0f * across; // prefer widgets in line with the move
        if (score < bestScore) {
            bestScore = score;
            best = c.component;
        }
    }
    // With nothing that way the focus stays put; it does not wrap round.
    if (!best) return false;
    mFocused = best;
    return true;
}

bool FocusNavigator::Submit(Engine& engine) {
    // The result is not needed: unlike Move, Submit clicks a widget that was focused only now.
    // Without candidates the focus is null and the cast below gives null too.
    EnsureFocus(engine);
    Component* focused = mFocused.Get();
    auto* target = dynamic_cast<PointerTarget*>(focused);
    if (!target || !focused->IsActiveAndEnabled() || !target->IsInteractable()) return false;
    target->OnPointerDown();
    target->OnPointerUp();
    // Comes last because listeners may change the scene; the widget is not touched after it.
    target->OnPointerClick();
    return true;
}

} // namespace vornask
