/*
 * Shows one of two text lists on each enable; Arabic needs a made choice as well as a stored 0,
 * because an absent language also reads as 0.
 */
#include "settings/ProfileLanguageTexts.h"

#include "flow/PlayerInventory.h"

namespace vornask {

bool ProfileLanguageTexts::ProfileIsArabic() {
    PlayerInventory* profile = PlayerInventory::Instance();
    return profile && profile->IsLanguageSelected() && profile->GetLanguageSelected() == 0;
}

void ProfileLanguageTexts::OnEnable() {
    const bool arabicShown = ProfileIsArabic();
    for (const Ref<GameObject>& text : english)
        if (text) text->SetActive(!arabicShown);
    for (const Ref<GameObject>& text : arabic)
        if (text) text->SetActive(arabicShown);
}

} // namespace vornask
