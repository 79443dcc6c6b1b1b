#pragma once
// ArabicCounterpart: on an English text object; keeps its Arabic twin showing exactly
// while the English object itself is switched off. The language manager switches only
// the English objects, so this is what makes the Arabic ones the texts seen then.
// A switch made while the pair's panel is hidden sends no event; the panel's
// LanguagePairs puts the twins right each time the panel shows again. A twin shown
// takes the English text's colour and size.
#include "platform/core/Component.h"

namespace vornask {

class ArabicCounterpart : public Component {
    VORNASK_COMPONENT(ArabicCounterpart, arabic)
public:
    Ref<GameObject> arabic;

    // Pairs the twin and shows it as the English object's own switch says now.
    void SetArabic(GameObject& twin);
    void OnEnable() override;
    void OnDisable() override;

    static void Sync(const GameObject& english, const Ref<GameObject>& arabic);
};

} // namespace vornask
