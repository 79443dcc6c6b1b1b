/*
 * Listeners are called from a copy of the list, so one may add another during the call.
 */
#include "platform/ui/Toggle.h"

namespace vornask {

void Toggle::SetIsOn(bool on) {
    if (isOn == on) return;
    isOn = on;
    auto listeners = mListeners;
    for (auto& listener : listeners) listener(isOn);
}

void Toggle::OnPointerClick() {
    if (interactable && IsActiveAndEnabled()) SetIsOn(!isOn);
}

} // namespace vornask
