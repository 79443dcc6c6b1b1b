#pragma once
// Button: a clickable widget. Listeners run on click while the button is interactable;
// the pointer router (and automation) deliver clicks only to active buttons.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerTarget.h"

namespace vornask {

class Button : public Component, public PointerTarget {
    VORNASK_COMPONENT(Button, interactable, pressed)
public:
    bool interactable = true;
    bool pressed = false;

    // Listeners are kept by copies of the button too; bind them with Refs, not raw pointers.
    void AddListener(std::function<void()> listener) { mListeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { mListeners.clear(); }
    void Click();

    bool IsInteractable() const override { return interactable; }
    void OnPointerDown() override { pressed = true; }
    void OnPointerUp() override { pressed = false; }
    void OnPointerClick() override { Click(); }

private:
    std::vector<std::function<void()>> mListeners;
};

} // namespace vornask
