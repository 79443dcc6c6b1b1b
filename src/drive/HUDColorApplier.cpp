/*
 * Copies the profile's HUD colour onto the listed images at start; ApplyColor can repaint them
 * later.
 */
#include "drive/HUDColorApplier.h"

#include "flow/PlayerInventory.h"
#include "platform/core/Singleton.h"

namespace vornask {

void HUDColorApplier::Awake() { ClaimSingleton(_instance, *this); }

void HUDColorApplier::Start() {
    // Without a profile the images keep their own colours.
    if (PlayerInventory* profile = PlayerInventory::Instance()) ApplyColor(profile->CurrentHUDColor);
}

void HUDColorApplier::ApplyColor(const Color& _color) {
    for (const Ref<Image>& element : HUDElements)
        if (Image* image = element.Get()) image->color = _color;
}

} // namespace vornask
