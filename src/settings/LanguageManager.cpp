/*
 * Decides at the scene's start between the language popup and the main menu, then applies the
 * profile's language to texts, layout direction and settings buttons. A pick is written to the
 * profile first, then the representer's texts are merged in, and UpdateLanguage reads the language
 * back from the profile. A start with a language already chosen skips the popup and takes the same
 * last two steps.
 */
#include "settings/LanguageManager.h"

#include "flow/PlayerInventory.h"
#include "platform/core/Singleton.h"
#include "platform/ui/UiLayout.h"
#include "rewards/CrossPromoManager.h"
#include "settings/LanguageDependent.h"
#include "settings/LanguageRepresnter.h"

namespace vornask {

void LanguageManager::Awake() { ClaimSingleton(_instance, *this); }

void LanguageManager::Start() {
    PlayerInventory* profile = PlayerInventory::Instance();
    if (profile && profile->IsLanguageSelected()) {
        SetActive(LanguagePopup, false);
        SetActive(MainMenuObject, true);
        AppendFromLanguageRepresenter();
    } else {
        // Nothing is applied until the player picks a language.
        SetActive(MainMenuObject, false);
        SetActive(LanguagePopup, true);
        // Holds until the next UpdateLanguage, which then runs the cross-promotion check once and
        // clears it.
        firstSelection = true;
    }
}

void LanguageManager::PickLanguageButton(int _langIndex) {
    // Has to come before the merge below, which ends by reading the language from the profile.
    if (PlayerInventory* profile = PlayerInventory::Instance()) profile->SetLanguage(_langIndex);
    AppendFromLanguageRepresenter();
    SetActive(LanguagePopup, false);
}

void LanguageManager::AppendFromLanguageRepresenter() {
    // A plain concatenation: repeats are harmless, switching an object is idempotent.
    if (LanguageRepresnter* representer = LanguageRepresnter::Instance())
        EnglishTexts.insert(EnglishTexts.end(), representer->EnglishTexts.begin(), representer->EnglishTexts.end());
    UpdateLanguage();
}

void LanguageManager::UpdateLanguage() {
    PlayerInventory* profile = PlayerInventory::Instance();
    // Without a profile this is false, so the scene falls to Arabic just as it does for a stored
    // 0.
    bool english = profile && profile->GetLanguageSelected() != 0;
    SetAll(EnglishTexts, english);
    // Arabic reads right to left: every reading row of every panel follows.
    UiLayout::SetDirection(GetEngine(), english ? LayoutDirection::LeftToRight : LayoutDirection::RightToLeft);
    SetActive(SettingsEnglishButton, !english);
    SetActive(SettingsArabicButton, english);
    if (UIManagerObject)
        for (const auto& component : UIManagerObject->Components())
            if (auto* listener = dynamic_cast<LanguageDependent*>(component.get())) listener->CheckOrText();
    if (firstSelection) {
        if (CrossPromoManager* promotion = CrossPromoManager::Instance()) promotion->CrossPromoCheck();
        firstSelection = false;
    }
}

void LanguageManager::SetAll(const std::vector<Ref<GameObject>>& objects, bool active) {
    for (const Ref<GameObject>& object : objects) SetActive(object, active);
}

void LanguageManager::SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

} // namespace vornask
