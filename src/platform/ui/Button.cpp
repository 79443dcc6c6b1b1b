#include "platform/ui/Button.h"

namespace vornask {

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    auto listeners = mListeners; // a listener may change the list
    for (auto& listener : listeners) listener();
}

} // namespace vornask
