#pragma once
// Toggle: an on/off widget. A click flips it; listeners hear every change of value.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerTarget.h"

namespace vornask {

class Toggle : public Component, public PointerTarget {
    VORNASK_COMPONENT(Toggle, isOn, interactable)
public:
    bool isOn = false;
    bool interactable = true;

    // Sets the value; listeners run only when it changes.
    void SetIsOn(bool on);
    // Sets the value without telling the listeners (restoring a saved state).
    void SetIsOnWithoutNotify(bool on) { isOn = on; }
    void AddListener(std::function<void(bool)> listener) { mListeners.push_back(std::move(listener)); }

    bool IsInteractable() const override { return interactable; }
    void OnPointerClick() override;

private:
    std::vector<std::function<void(bool)>> mListeners;
};

} // namespace vornask
