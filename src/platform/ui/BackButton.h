#pragma once
// BackButton: marks the widget that "back" presses on its screen. Each screen that has a
// way back (a panel's Close, a view's Back, the drive's pause button) marks that button;
// when the player presses Esc, the gamepad's B or Start (FocusNavigator::BackPressed),
// PressTopmost presses the marked button that a tap could reach at that moment, exactly
// as a tap would (down, up, click), so the button's own listeners decide what back means.
//
// Which button: among the marked ones that are active, interactable, accept the control
// and are not covered where a tap on their centre would land (PointerRouter's hit test),
// the topmost: the highest canvas sorting order, then the one drawn last. A screen with
// no such button ignores back (a result panel, an ad card, which keep their own rules);
// FocusNavigator announces nothing while a modal canvas shows.
#include "platform/core/Component.h"
#include "platform/ui/FocusNavigator.h"

namespace vornask {

class Engine;

class BackButton : public Component {
    VORNASK_COMPONENT(BackButton, escape, padB, padStart)
public:
    // The controls this button answers. The drive's pause button leaves out the pad's
    // B, which is nitro while driving, and takes Start instead.
    bool escape = true;
    bool padB = true;
    bool padStart = false;

    bool Accepts(BackControl control) const;

    // The button that back would press now, or null.
    static BackButton* Topmost(Engine& engine, BackControl control);
    // Presses it; false when there is none.
    static bool PressTopmost(Engine& engine, BackControl control);
};

} // namespace vornask
