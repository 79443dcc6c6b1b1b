#pragma once
// FocusNavigator: menus with the keyboard or a gamepad. Arrows or the d-pad move the
// focus to the nearest interactable widget in that direction on the topmost focusable
// screen canvas that has one; Enter or A clicks the focused widget; Esc, B or Start
// announces "back", with the control that asked, to whoever listens (BackButton presses
// the back button of the screen that shows). A modal canvas (Canvas::modal) ends the
// search: the widgets of the canvases below it get no focus, even while it has none of
// its own, and back is not announced under it.
#include <memory>

#include <glm/vec2.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace vornask {

class Component;
class Input;
class PointerTarget;

// The control that asked to go back.
enum class BackControl { Escape, PadB, PadStart };

class FocusNavigator final : public EngineSystem {
public:
    explicit FocusNavigator(std::shared_ptr<Input> input) : mInput(std::move(input)) {}

    void OnInput(Engine& engine) override;

    // Moves the focus; `direction` in canvas space (y up). False when nothing lies there.
    bool Move(Engine& engine, glm::vec2 direction);
    // Clicks the focused widget (focusing one first if none is).
    bool Submit(Engine& engine);
    Component* Focused() const { return mFocused.Get(); }
    Event<BackControl>& BackPressed() { return mBack; }

private:
    bool EnsureFocus(Engine& engine);

    std::shared_ptr<Input> mInput;
    Ref<Component> mFocused;
    Event<BackControl> mBack;
};

} // namespace vornask
