/*
 * Switches its own English texts on for a nonzero stored language and off for 0 or without a
 * profile, skipping empty references.
 */
#include "settings/LanguageRepresnter.h"

#include "flow/PlayerInventory.h"
#include "platform/core/Singleton.h"

namespace vornask {

void LanguageRepresnter::Awake() { ClaimSingleton(_instance, *this); }

void LanguageRepresnter::UpdateLanguage() {
    PlayerInventory* profile = PlayerInventory::Instance();
    bool english = profile && profile->GetLanguageSelected() != 0;
    for (const Ref<GameObject>& text : EnglishTexts)
        if (text) text->SetActive(english);
}

} // namespace vornask
