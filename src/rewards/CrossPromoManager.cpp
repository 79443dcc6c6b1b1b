/*
 * Shows a promotion pop-up at start once a language is chosen, as long as the counter in the
 * profile is below the limit.
 */
#include "rewards/CrossPromoManager.h"

#include "flow/PlayerInventory.h"
#include "platform/core/Singleton.h"

namespace vornask {

void CrossPromoManager::Awake() { ClaimSingleton(_instance, *this); }

void CrossPromoManager::Start() {
    PlayerInventory* profile = PlayerInventory::Instance();
    if (profile && profile->IsLanguageSelected()) CrossPromoCheck();
}

void CrossPromoManager::CrossPromoCheck() {
    PlayerInventory* profile = PlayerInventory::Instance();
    if (!profile || profile->GetIncPromoCount() >= PromoDisplayCount) return;
    if (CrossPromoPopup) CrossPromoPopup->SetActive(true);
    // With a limit of 2, checks at counts 0 and 1 pass and the next stops; the count rises even
    // when no pop-up is assigned.
    profile->SetIncPromoCount(1);
}

} // namespace vornask
