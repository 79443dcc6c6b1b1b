/*
 * Builds a dimmed overlay holding a card with a title and two buttons, and returns it switched off
 * for the caller to show. Yes calls the garage controller's Exit, while No only hides the overlay,
 * so the same panel can be shown again.
 */
#include "content/garage/QuitConfirm.h"

#include "content/ui/UiPalette.h"
#include "garage/UIManager.h"
#include "platform/ui/ReadingRow.h"

namespace vornask {

GameObject& QuitConfirm::Build(GameObject& canvas, UIManager& g, GarageTexts& t) {
    GameObject& panel = UiBuilder::MakeGroup(canvas, "QuitConfirm", "dim-overlay");
    GameObject& card = UiBuilder::MakeImage(panel, "Card", "rounded-panel", UiPlace::At({0, 0}, {860, 440})).GetGameObject();
    card.GetComponent<Image>()->color = UiPalette::kCard;
    card.AddComponent<ReadingRow>(); // Yes, then No: mirrored in Arabic
    t.Label(card, "Title", {"Quit the game?", "هل تريد الخروج من اللعبة؟"}, UiPlace::At({0, 100}, {780, 110}), 56.0f);
    Button& yes = t.MakeButton(card, "Yes", {"Yes", "نعم"}, UiPlace::At({-190, -100}, {300, 110}));
    UiBuilder::Bind(yes, g, &UIManager::Exit);
    Button& no = t.MakeSecondary(card, "No", {"No", "لا"}, UiPlace::At({190, -100}, {300, 110}));
    // The listener runs after Build has returned, so it holds a Ref and tests it before use.
    no.AddListener([ref = Ref<GameObject>(panel)] {
        if (ref) ref->SetActive(false);
    });
    panel.SetActive(false);
    return panel;
}

} // namespace vornask
