#pragma once
// SandboxButton: a plain button for the developer sandbox scene; counts clicks and calls
// its listener. (The real widget set replaces it in the game's screens.)
#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/PointerTarget.h"

namespace vornask {

class SandboxButton : public Component, public PointerTarget {
    VORNASK_COMPONENT(SandboxButton, interactable, clicks, pressed)
public:
    bool interactable = true;
    int clicks = 0;
    bool pressed = false;
    std::function<void()> onClick;

    bool IsInteractable() const override { return interactable; }
    void OnPointerDown() override { pressed = true; }
    void OnPointerUp() override { pressed = false; }
    void OnPointerClick() override;
};

} // namespace vornask
