/*
 * Links three on-screen choices, a stored text and the level the car package uses. Start loads the
 * stored level before it draws; SetAssist applies, stores and draws a new one; Update redraws
 * while no level has been chosen. Current asks the car package for the level in force, so those
 * drawings follow the car and not the store.
 */
#include "settings/DriftAssistSetting.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/vehicle/VehicleSettings.h"
#include "settings/GR_SoundManager.h"

namespace vornask {
namespace {

// Each look is tested by itself, so a choice with one object or an unset reference still draws
// what it has.
void DrawLooks(const DriftAssistSetting::Looks& looks, bool selected) {
    if (looks.size() > 0 && looks[0]) looks[0]->SetActive(selected);
    if (looks.size() > 1 && looks[1]) looks[1]->SetActive(!selected);
}

} // namespace

PrefStore* DriftAssistSetting::Prefs() const { return GetEngine().GetServices().Get<PrefStore>(); }

DriftAssist DriftAssistSetting::Current() const {
    return VehicleSettings::PlayerAssist(GetEngine().GetServices().Get<Input>());
}

void DriftAssistSetting::Start() {
    Load();
    Draw(Current());
}

void DriftAssistSetting::Update() {
    // Only the device's default can change under a drawn choice.
    if (!VehicleSettings::driftAssist->has_value() && static_cast<int>(Current()) != shown) Draw(Current());
}

void DriftAssistSetting::Load() {
    PrefStore* prefs = Prefs();
    if (!prefs || !prefs->HasKey(kKey)) return;
    std::string stored = prefs->GetString(kKey);
    std::optional<DriftAssist> level = VehicleSettings::ParseAssist(stored);
    if (!level) {
        Log::Warning("The stored drift assist '", stored, "' is not Off, Low or High; the device's default applies");
        return;
    }
    // Only a level that parsed gets here; after the early returns above, driftAssist keeps
    // whatever it held.
    VehicleSettings::driftAssist = *level;
}

void DriftAssistSetting::SetAssist(int level) {
    if (level < 0 || level > 2) {
        Log::Warning("DriftAssistSetting: no assist level ", level, " (0 Off, 1 Low, 2 High)");
        return;
    }
    // The cast needs the enum to number Off, Low and High as 0, 1 and 2, the same numbers Draw
    // writes to shown.
    DriftAssist chosen = static_cast<DriftAssist>(level);
    // Applied before it is stored, so the car gets the level even in a run without a store.
    VehicleSettings::driftAssist = chosen;
    if (PrefStore* prefs = Prefs()) prefs->SetString(kKey, VehicleSettings::Name(chosen));
    else Log::Warning("DriftAssistSetting: no preference store in this run; the choice holds until the game closes");
    if (GR_SoundManager* sounds = GR_SoundManager::instance->Get()) sounds->onButtonClickSound(sounds->buttonMainSound);
    Log::Info("Drift assist: ", VehicleSettings::Name(chosen));
    Draw(chosen);
}

void DriftAssistSetting::Draw(DriftAssist level) {
    DrawLooks(off, level == DriftAssist::Off);
    DrawLooks(low, level == DriftAssist::Low);
    DrawLooks(high, level == DriftAssist::High);
    // Update compares this with the level in force; if it were not set here, the looks would be
    // drawn again on each frame until the player chose a level.
    shown = static_cast<int>(level);
}

} // namespace vornask
