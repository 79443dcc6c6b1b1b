#pragma once
// GarageTexts: makes the garage's texts in both languages. Every text is a pair of
// objects at the same place: the English one (listed for the language manager, with an
// ArabicCounterpart) and its Arabic twin "<name>Ar", whose raw text the Arabic shaper
// writes into its widget (diacritics kept, Eastern Arabic digits).
#include <string>
#include <vector>

#include "content/ui/UiBuilder.h"

namespace vornask {

// A widget anchored at a point of its parent (0..1, bottom left origin) with its centre
// `centre` canvas units away from that point. (UiPlace puts the widget's pivot at the
// anchor, so a corner anchor would otherwise place the widget's corner.)
UiPlace Anchored(glm::vec2 anchor, glm::vec2 centre, glm::vec2 size);

struct Words {
    const char* english;
    const char* arabic;
};

class GarageTexts {
public:
    explicit GarageTexts(std::vector<Ref<GameObject>>& englishTexts) : mEnglish(&englishTexts) {}
    // Later texts go to this list instead (a second list merged by the language manager).
    void ListInto(std::vector<Ref<GameObject>>& englishTexts) { mEnglish = &englishTexts; }

    // Gives an English label made elsewhere its Arabic twin (same place and look).
    void Twin(Text& english, const char* arabic);
    // A pair of labels; returns the English one.
    Text& Label(GameObject& parent, const std::string& name, Words words, UiPlace place, float fontSize = 36.0f);
    // A button (primary colour) with its caption in both languages.
    Button& MakeButton(GameObject& parent, const std::string& name, Words words, UiPlace place);
    // The same with the secondary colour.
    Button& MakeSecondary(GameObject& parent, const std::string& name, Words words, UiPlace place);
    // An Arabic label on its own (no English twin): the Arabic side of a pair the garage
    // controller switches itself.
    static Text& ArabicLabel(GameObject& parent, const std::string& name, const char* arabic, UiPlace place);

private:
    std::vector<Ref<GameObject>>* mEnglish;
};

} // namespace vornask
