#include "content/garage/ArabicCounterpart.h"

#include "platform/ui/Text.h"

namespace vornask {

void ArabicCounterpart::Sync(const GameObject& english, const Ref<GameObject>& arabic) {
    if (!arabic || arabic->IsDestroyed()) return;
    bool show = !english.ActiveSelf();
    // The twin wears the English text's look (set after both were made).
    const Text* from = english.GetComponent<Text>();
    if (Text* to = arabic->GetComponent<Text>(); show && from && to) {
        to->color = from->color;
        to->fontSize = from->fontSize;
    }
    if (arabic->ActiveSelf() != show) arabic->SetActive(show);
}

void ArabicCounterpart::SetArabic(GameObject& twin) {
    arabic = &twin;
    Sync(GetGameObject(), arabic);
}

void ArabicCounterpart::OnEnable() { Sync(GetGameObject(), arabic); }
// When the English object is switched off the twin shows; when its panel hides, both go
// out of sight together and the twin stays as it is.
void ArabicCounterpart::OnDisable() { Sync(GetGameObject(), arabic); }

} // namespace vornask
