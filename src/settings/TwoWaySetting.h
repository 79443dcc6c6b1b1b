#pragma once
// TwoWaySetting: an on/off choice kept in the plain store, drawn as two buttons.
//   Stored. `key` holds 1 (on) or 0 (off); until the player picks, `fallback` holds. Any
//   other stored number counts as on (the store only ever gets 0 or 1 from here).
//   Drawn. `on` and `off` are each [selected look, unselected look] (as the settings
//   screen's choices are drawn); `shown` is the state drawn (-1 before the first drawing).
//   Heard. Listeners run with the new state on every Set() and once when the component
//   starts (so a scene applies the stored state from its first frame).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace vornask {

class PrefStore;

class TwoWaySetting : public Component {
    VORNASK_COMPONENT(TwoWaySetting, key, fallback, on, off, shown)
public:
    using Looks = std::vector<Ref<GameObject>>; // [selected look, unselected look]

    std::string key;
    bool fallback = false;
    Looks on;
    Looks off;
    int shown = -1;

    void Start() override;

    // The stored state (the fallback without a store or a stored value).
    bool IsOn() const;
    // Stores, draws and tells the listeners.
    void Set(bool state);
    void AddListener(std::function<void(bool)> listener) { mListeners.push_back(std::move(listener)); }

private:
    void Draw(bool state);
    PrefStore* Prefs() const;

    std::vector<std::function<void(bool)>> mListeners;
};

} // namespace vornask
