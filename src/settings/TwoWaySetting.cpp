/*
 * Reads an on/off state from the store, draws it on two pairs of objects and passes it to the
 * listeners. Start announces the state without storing it or clicking. Set stores first and
 * notifies last, so with a store and a key a listener that asks IsOn already gets the new state.
 */
#include "settings/TwoWaySetting.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "settings/GR_SoundManager.h"

namespace vornask {
namespace {

void DrawLooks(const TwoWaySetting::Looks& looks, bool selected) {
    // The size checks let a scene leave out either look.
    if (looks.size() > 0 && looks[0]) looks[0]->SetActive(selected);
    if (looks.size() > 1 && looks[1]) looks[1]->SetActive(!selected);
}

} // namespace

PrefStore* TwoWaySetting::Prefs() const { return GetEngine().GetServices().Get<PrefStore>(); }

bool TwoWaySetting::IsOn() const {
    const PrefStore* prefs = Prefs();
    if (!prefs || key.empty()) return fallback;
    return prefs->GetInt(key, fallback ? 1 : 0) != 0;
}

void TwoWaySetting::Start() {
    const bool state = IsOn();
    Draw(state);
    for (auto& listener : mListeners) listener(state);
}

void TwoWaySetting::Set(bool state) {
    if (PrefStore* prefs = Prefs(); prefs && !key.empty()) prefs->SetInt(key, state ? 1 : 0);
    else Log::Warning("TwoWaySetting ", key, ": no preference store in this run; the choice holds until the scene closes");
    if (GR_SoundManager* sounds = GR_SoundManager::instance->Get()) sounds->onButtonClickSound(sounds->buttonMainSound);
    Draw(state);
    for (auto& listener : mListeners) listener(state);
}

void TwoWaySetting::Draw(bool state) {
    DrawLooks(on, state);
    DrawLooks(off, !state);
    shown = state ? 1 : 0;
}

} // namespace vornask
