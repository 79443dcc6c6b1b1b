#pragma once
// LanguageManager: the English/Arabic choice of the menu scene. The first start asks in
// a popup; the choice is kept in the profile (0 Arabic, the reading of an absent value;
// any other value English) and applied by switching the English text objects on or off
// (the Arabic texts are the ones seen while the English ones are off). The settings
// screen offers the other language's button.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"

namespace vornask {

class LanguageManager : public Component {
    VORNASK_COMPONENT(LanguageManager, EnglishTexts, LanguagePopup, SettingsArabicButton, SettingsEnglishButton,
                      MainMenuObject, UIManagerObject)
public:
    static inline RunStatic<Ref<LanguageManager>> _instance;
    static LanguageManager* Instance() { return _instance->Get(); }

    std::vector<Ref<GameObject>> EnglishTexts; // grows when the representer's list is merged in
    Ref<GameObject> LanguagePopup;
    Ref<GameObject> SettingsArabicButton;  // shown while the language is English
    Ref<GameObject> SettingsEnglishButton; // shown while the language is Arabic
    Ref<GameObject> MainMenuObject;
    Ref<GameObject> UIManagerObject;       // the object carrying the garage controller

    void Awake() override;
    void Start() override;

    void PickLanguageButton(int _langIndex);
    void UpdateLanguage();
    void AppendFromLanguageRepresenter();

    bool WaitingForFirstChoice() const { return firstSelection; }

private:
    static void SetAll(const std::vector<Ref<GameObject>>& objects, bool active);
    static void SetActive(const Ref<GameObject>& object, bool active);

    bool firstSelection = false; // the first-start popup waits for a choice
};

} // namespace vornask
