/*
 * Builds pairs of English and Arabic text objects and the buttons that carry them. Label makes the
 * English text, sets its size and passes it to Twin, which creates the Arabic object beside it and
 * records the pair on their parent; the button makers go through Label for their captions. The
 * English object also goes into the list mEnglish points to, so a caller has to choose that list
 * before making texts.
 */
#include "content/garage/GarageTexts.h"

#include "content/garage/ArabicCounterpart.h"
#include "content/garage/LanguagePairs.h"
#include "content/ui/UiPalette.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/ArabicText.h"

namespace vornask {

// Turns a centre into the pivot offset UiPlace expects. With anchor (0, 0), centre (170, 90) and
// size (260, 100) the offset is (170, 90) - (130, 50) = (40, 40): the lower left corner sits 40
// units in from both edges.
UiPlace Anchored(glm::vec2 anchor, glm::vec2 centre, glm::vec2 size) {
    return {anchor, centre - (glm::vec2(0.5f) - anchor) * size, size, false};
}

Text& GarageTexts::ArabicLabel(GameObject& parent, const std::string& name, const char* arabic, UiPlace place) {
    Text& label = UiBuilder::MakeText(parent, name, arabic, place);
    ArabicText& shaped = label.GetGameObject().AddComponent<ArabicText>();
    shaped.rawText = arabic;
    shaped.keepDiacritics = true;
    shaped.easternDigits = true;
    return label;
}

// The English label must already have a parent, which is dereferenced unchecked. Size, colour and
// rectangle are copied as they are at this moment, so set them before the call.
void GarageTexts::Twin(Text& english, const char* arabic) {
    GameObject& object = english.GetGameObject();
    GameObject& parent = *object.Parent();
    Text& twin = ArabicLabel(parent, object.Name() + "Ar", arabic, UiPlace::Fill());
    const RectTransform* place = object.GetComponent<RectTransform>();
    RectTransform* twinPlace = twin.GetGameObject().GetComponent<RectTransform>();
    // The twin starts out filling the parent; copying all five rectangle values puts it exactly
    // over the English label, whatever its anchors.
    if (place && twinPlace) {
        twinPlace->anchorMin = place->anchorMin;
        twinPlace->anchorMax = place->anchorMax;
        twinPlace->pivot = place->pivot;
        twinPlace->anchoredPosition = place->anchoredPosition;
        twinPlace->sizeDelta = place->sizeDelta;
    }
    twin.fontSize = english.fontSize;
    twin.color = english.color;
    object.AddComponent<ArabicCounterpart>().SetArabic(twin.GetGameObject());
    // One LanguagePairs serves the whole parent: the first pair adds it, later siblings append to
    // it.
    LanguagePairs* pairs = parent.GetComponent<LanguagePairs>();
    if (!pairs) pairs = &parent.AddComponent<LanguagePairs>();
    pairs->pairs.emplace_back(object, twin.GetGameObject());
    mEnglish->emplace_back(object);
}

Text& GarageTexts::Label(GameObject& parent, const std::string& name, Words words, UiPlace place, float fontSize) {
    Text& english = UiBuilder::MakeText(parent, name, words.english, place);
    // Set before Twin, which copies the size to the Arabic label.
    english.fontSize = fontSize;
    Twin(english, words.arabic);
    return english;
}

Button& GarageTexts::MakeButton(GameObject& parent, const std::string& name, Words words, UiPlace place) {
    GameObject& object = parent.CreateChild(name);
    UiBuilder::PlaceWidget(object, place);
    Image& face = object.AddComponent<Image>();
    face.sprite = "rounded-panel";
    face.color = UiPalette::kPrimary;
    Button& button = object.AddComponent<Button>();
    Label(object, "Text", words, UiPlace::Fill(), 38.0f);
    return button;
}

Button& GarageTexts::MakeSecondary(GameObject& parent, const std::string& name, Words words, UiPlace place) {
    Button& button = MakeButton(parent, name, words, place);
    // MakeButton has just added this Image, so the lookup cannot return null.
    button.GetComponent<Image>()->color = UiPalette::kSecondary;
    return button;
}

} // namespace vornask
