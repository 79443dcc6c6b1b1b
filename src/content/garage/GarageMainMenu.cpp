/*
 * Builds one canvas that holds the menu, the settings screen, the quit confirmation and the
 * language popup, and wires the buttons that lead from one to another. The menu is made first; its
 * Settings and Exit buttons are then looked up by path and wired once the screens they open exist.
 * Back goes to the garage controller and a language choice to the language manager, and both are
 * handed pointers to the objects built here.
 */
#include "content/garage/GarageMainMenu.h"

#include "content/garage/GarageSettingsPanel.h"
#include "content/garage/MainMenuCover.h"
#include "content/garage/QuitConfirm.h"
#include "content/ui/UiPalette.h"
#include "garage/UIManager.h"
#include "settings/LanguageManager.h"

namespace vornask {
namespace {

// The listener holds a Ref and tests it, so a click after the object is gone does nothing.
void ShowOnClick(Button& button, GameObject& object, bool show) {
    button.AddListener([ref = Ref<GameObject>(object), show] {
        if (ref) ref->SetActive(show);
    });
}

} // namespace

GameObject& GarageMainMenu::Build(Scene& scene, UIManager& g, LanguageManager& language, GarageTexts& t, GameObject& covered) {
    GameObject& canvas = UiBuilder::MakeCanvas(scene, "CanvasMainmenu", 10);
    canvas.AddComponent<MainMenuCover>().covered = &covered;
    g.CanvasMainmenu = &canvas;

    GameObject& menu = Menu(canvas, g, t);
    GameObject& settings = GarageSettingsPanel::Build(canvas, g, language, t); // over the menu
    // The path has to match the names given in Menu. If either one changes, the lookup returns
    // null and the button is left without an action, with no error; the same goes for Exit below.
    if (GameObject* open = menu.FindChild("Column/Settings")) ShowOnClick(*open->GetComponent<Button>(), settings, true);
    GameObject& quit = QuitConfirm::Build(canvas, g, t);
    if (GameObject* exit = menu.FindChild("Column/Exit")) ShowOnClick(*exit->GetComponent<Button>(), quit, true);
    language.MainMenuObject = &menu;
    language.LanguagePopup = &LanguagePopup(canvas, language, menu);
    language.UIManagerObject = &g.GetGameObject();
    return canvas;
}

GameObject& GarageMainMenu::Menu(GameObject& canvas, UIManager& g, GarageTexts& t) {
    // GarageOutreach also looks up "MainMenu/Column" under this canvas, so renaming either object
    // affects it too.
    GameObject& menu = canvas.CreateChild("MainMenu");
    UiBuilder::PlaceWidget(menu, UiPlace::Fill());
    // A dark column on the left; the garage and its car stay in view on the right.
    Image& column = UiBuilder::MakeImage(menu, "Column", "rounded-panel", Anchored({0, 0.5f}, {360, 0}, {640, 1000}));
    column.color = {0.06f, 0.07f, 0.1f, 1.0f}; // opaque: nothing of the room shows through it
    GameObject& items = column.GetGameObject();
    Text& title = UiBuilder::MakeText(items, "Title", "VORNASK DRIFT", UiPlace::At({0, 360}, {600, 120}));
    title.fontSize = 76.0f;
    title.color = {1.0f, 0.55f, 0.2f, 1.0f};
    t.Label(items, "Subtitle", {"Garage", "المرآب"}, UiPlace::At({0, 270}, {600, 70}), 40.0f).color = UiPalette::kBodyText;

    Button& play = t.MakeButton(items, "Play", {"Play", "العب"}, UiPlace::At({0, 110}, {460, 130}));
    // Hides the whole canvas rather than the menu alone, so Play leaves none of the canvas's
    // screens over the garage.
    ShowOnClick(play, canvas, false);
    t.MakeSecondary(items, "Settings", {"Settings", "الإعدادات"}, UiPlace::At({0, -40}, {460, 110})); // opens the settings
    UiBuilder::Bind(t.MakeSecondary(items, "Back", {"Back", "رجوع"}, UiPlace::At({0, -170}, {460, 110})), g, &UIManager::Back);
    t.MakeSecondary(items, "Exit", {"Exit", "خروج"}, UiPlace::At({0, -300}, {460, 110})); // asks first (QuitConfirm)
    return menu;
}

GameObject& GarageMainMenu::LanguagePopup(GameObject& canvas, LanguageManager& language, GameObject& menu) {
    // Asked before any language is chosen, so it speaks both.
    GameObject& popup = UiBuilder::MakeGroup(canvas, "LanguagePopup", "dim-overlay");
    UiBuilder::MakeImage(popup, "Card", "rounded-panel", UiPlace::At({0, 0}, {1000, 560})).color = UiPalette::kCard;
    UiBuilder::MakeText(popup, "Title", "Choose your language", UiPlace::At({0, 180}, {900, 90})).fontSize = 56.0f;
    GarageTexts::ArabicLabel(popup, "TitleAr", "اختر لغتك", UiPlace::At({0, 95}, {900, 80})).fontSize = 52.0f;
    struct Choice {
        const char* name;
        const char* caption;
        int index;
        float x;
    };
    // The index is the value passed to PickLanguageButton, 1 for English and 0 for Arabic, and it
    // also selects the caption branch below. The centres are 460 apart and each button is 380
    // wide, which leaves 80 units between them.
    for (const Choice& choice : {Choice{"English", "English", 1, -230.0f}, Choice{"Arabic", "العربية", 0, 230.0f}}) {
        Button& button = UiBuilder::MakeButton(popup, choice.name, "", UiPlace::At({choice.x, -120}, {380, 130}));
        // Relies on MakeButton naming its caption child "Text", since both branches work on that
        // object.
        GameObject& caption = *button.GetGameObject().FindChild("Text");
        if (choice.index == 0) {
            // Arabic is drawn by its own kind of label, so the button's plain caption is switched
            // off and the new label fills the button instead.
            caption.SetActive(false);
            GarageTexts::ArabicLabel(button.GetGameObject(), "TextAr", choice.caption, UiPlace::Fill()).fontSize = 44.0f;
        } else {
            Text& text = *caption.GetComponent<Text>();
            text.text = choice.caption;
            text.fontSize = 44.0f;
        }
        // The choice is stored and applied; then the menu comes up.
        button.AddListener([ref = Ref<LanguageManager>(language), index = choice.index] {
            if (ref) ref->PickLanguageButton(index);
        });
        ShowOnClick(button, menu, true);
    }
    // Starts hidden; Build passes it to the language manager as LanguagePopup.
    popup.SetActive(false);
    return popup;
}

} // namespace vornask
