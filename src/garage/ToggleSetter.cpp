/*
 * Copies the stored HD mode onto the garage controller's settings toggle through one delayed call,
 * which does nothing if the profile, controller or toggle is absent by then.
 */
#include "garage/ToggleSetter.h"

#include "flow/PlayerInventory.h"
#include "garage/UIManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Toggle.h"

namespace vornask {

void ToggleSetter::Start() {
    Log::Debug("ToggleSetter");
    Invoke("DelayCheck", 0.4f, [this] { DelayCheck(); });
}

void ToggleSetter::DelayCheck() {
    PlayerInventory* profile = PlayerInventory::Instance();
    UIManager* garage = UIManager::Instance();
    if (!profile || !garage || !garage->SettingsToggleEffects) return;
    std::int32_t hd = profile->GetHDMode();
    // A mode other than 0 or 1 leaves the toggle as it stands.
    if (hd == 0) garage->SettingsToggleEffects->SetIsOnWithoutNotify(false);
    else if (hd == 1) garage->SettingsToggleEffects->SetIsOnWithoutNotify(true);
}

} // namespace vornask
