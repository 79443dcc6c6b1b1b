/*
 * Makes the drive's panels and returns plain pointers to the widgets that other code binds and
 * fills. Build sets the layout direction and creates the setting objects first, because Pause
 * stores its choice buttons' looks in them; then each panel method fills its own group of
 * pointers. Captions come in pairs, an English object and an Arabic one whose name ends in "Ar",
 * both listed in the panel's ProfileLanguageTexts. The struct owns none of the widgets and is
 * passed around by value, so a callback keeps its own Ref instead of capturing it.
 */
#include "content/drive/DriveMenus.h"

#include <tuple>

#include "drive/DriveInfoHud.h"
#include "drive/RunRecorder.h"

#include "content/flow/LoadingScreenBuilder.h"
#include "content/garage/GarageTexts.h"
#include "platform/core/Scene.h"
#include "content/ui/UiBuilder.h"
#include "content/ui/UiPalette.h"
#include "flow/LoadScene.h"
#include "platform/ui/ReadingRow.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiLayout.h"
#include "settings/DriftAssistSetting.h"
#include "settings/ProfileLanguageTexts.h"
#include "settings/TwoWaySetting.h"

namespace vornask {
namespace {

const Color kGold{1.0f, 0.82f, 0.25f, 1.0f};

// A text in both languages at the same place; the profile's language shows.
Text& Bilingual(GameObject& parent, const char* name, const char* english, const char* arabic, UiPlace place, float size,
                ProfileLanguageTexts& texts) {
    // Both texts take the same place and size, so only one of the pair may show at a time. The
    // caller gets the English one; a later change of colour or alignment has to be made on the
    // twin too.
    Text& en = UiBuilder::MakeText(parent, name, english, place);
    Text& ar = GarageTexts::ArabicLabel(parent, std::string(name) + "Ar", arabic, place);
    en.fontSize = ar.fontSize = size;
    texts.english.emplace_back(en.GetGameObject());
    texts.arabic.emplace_back(ar.GetGameObject());
    return en;
}

// Precondition: `panel` comes from Panel, which adds the component read here. A nested widget has
// none, which is why Choice takes the panel's texts as an argument.
ProfileLanguageTexts& TextsOf(GameObject& panel) { return *panel.GetComponent<ProfileLanguageTexts>(); }

// A full-screen panel whose card reads in order, so right to left its rows and buttons
// are mirrored (UiLayout); its texts in both languages. `y` moves the card up from the
// screen's centre (canvas units).
GameObject& Panel(GameObject& canvas, const char* name, const char* title, const char* arabicTitle, glm::vec2 size,
                  float y = 0.0f) {
    // Places inside the panel count from the screen's centre, not the card's, because the card is
    // only a child of the full-screen group. A caller that moves the card with `y` has to shift
    // its contents itself.
    GameObject& panel = UiBuilder::MakeGroup(canvas, name, "dim-overlay");
    panel.AddComponent<ReadingRow>();
    ProfileLanguageTexts& texts = panel.AddComponent<ProfileLanguageTexts>();
    UiBuilder::MakeImage(panel, "Card", "rounded-panel", UiPlace::At({0.0f, y}, size)).color = UiPalette::kCard;
    // The title's centre sits 80 below the card's top edge: the pause card, 700 high at y 150, has
    // its top at 500 and its title at 420.
    Bilingual(panel, "Title", title, arabicTitle, UiPlace::At({0.0f, y + 0.5f * size.y - 80.0f}, {size.x - 80.0f, 100.0f}), 64.0f,
              texts);
    panel.SetActive(false);
    return panel;
}

// A "caption   value" row; returns the value's label.
Text& Row(GameObject& panel, const char* name, const char* caption, const char* arabic, float y) {
    // The value keeps the plain name and the caption takes the suffix: "EndingCash" stands beside
    // "EndingCashLabel" and "EndingCashLabelAr".
    const std::string captionName = std::string(name) + "Label";
    Bilingual(panel, captionName.c_str(), caption, arabic, UiPlace::At({-170.0f, y}, {300.0f, 70.0f}), 40.0f, TextsOf(panel));
    // Bilingual sets only the font size, so the alignment and colour have to be given to both
    // captions here.
    for (const char* twin : {"", "Ar"}) {
        Text& text = *panel.FindChild(captionName + twin)->GetComponent<Text>();
        text.alignment = TextAlignment::Left; // against the row's start: the right, right to left
        text.color = UiPalette::kBodyText;
    }
    // A number needs no translation, so the value is a single text outside the language lists and
    // shows in either language.
    Text& value = UiBuilder::MakeText(panel, name, "0", UiPlace::At({170.0f, y}, {320.0f, 70.0f}));
    value.alignment = TextAlignment::Right;
    value.fontSize = 48.0f;
    value.color = kGold;
    return value;
}

// A button with its label in both languages.
Button& MakeButton(GameObject& panel, const char* name, const char* english, const char* arabic, UiPlace place) {
    Button& button = UiBuilder::MakeButton(panel, name, english, place);
    // The widget's own label is a child named "Text". The Arabic twin copies its size and colour,
    // so a change of the button style in UiBuilder reaches both.
    Text& en = *button.GetGameObject().FindChild("Text")->GetComponent<Text>();
    Text& ar = GarageTexts::ArabicLabel(button.GetGameObject(), "TextAr", arabic, UiPlace::Fill());
    ar.fontSize = en.fontSize;
    ar.color = en.color;
    TextsOf(panel).english.emplace_back(en.GetGameObject());
    TextsOf(panel).arabic.emplace_back(ar.GetGameObject());
    return button;
}

// A button for the choices besides a panel's main one.
Button& Secondary(Button& button) {
    if (Image* face = button.GetComponent<Image>()) face->color = UiPalette::kSecondary;
    return button;
}

// A choice button with its selected and unselected looks ([selected, unselected]).
Button& Choice(GameObject& panel, const char* name, const char* english, const char* arabic, glm::vec2 at,
               std::vector<Ref<GameObject>>& looks, ProfileLanguageTexts& texts, float width = 180.0f) {
    GameObject& object = panel.CreateChild(name);
    UiBuilder::PlaceWidget(object, UiPlace::At(at, {width, 86.0f}));
    Button& button = object.AddComponent<Button>();
    // Two overlapping images take the place of a button's single face, and one of them is meant to
    // show at a time. They start as unselected, so no button claims a state before its setting
    // draws one.
    Image& selected = UiBuilder::MakeImage(object, "Selected", "rounded-panel", UiPlace::Fill());
    selected.color = UiPalette::kPrimary;
    Image& unselected = UiBuilder::MakeImage(object, "Unselected", "rounded-panel", UiPlace::Fill());
    unselected.color = UiPalette::kSecondary;
    selected.GetGameObject().SetActive(false);
    Bilingual(object, "Text", english, arabic, UiPlace::Fill(), width < 200.0f ? 36.0f : 34.0f, texts);
    looks = {Ref<GameObject>(selected.GetGameObject()), Ref<GameObject>(unselected.GetGameObject())};
    return button;
}

} // namespace

DriveMenus DriveMenus::Build(Scene& scene) {
    DriveMenus menus;
    // The panels' rows read the profile's way, also in a drive started without the garage.
    UiLayout::SetDirection(scene.GetEngine(), ProfileLanguageTexts::ProfileIsArabic() ? LayoutDirection::RightToLeft
                                                                                      : LayoutDirection::LeftToRight);
    GameObject& canvas = UiBuilder::MakeCanvas(scene, "MenusCanvas", 5);
    // The three settings must exist before Pause runs, since it writes the buttons' looks into
    // them and binds listeners to two of them; called earlier it would dereference null pointers.
    menus.assist = &scene.CreateObject("DriftAssist").AddComponent<DriftAssistSetting>();
    menus.ghost = &scene.CreateObject("GhostSetting").AddComponent<TwoWaySetting>();
    // The key comes from RunRecorder, as the map's comes from DriveInfoHud, so its text is written
    // in one place.
    menus.ghost->key = RunRecorder::kGhostSettingKey;
    menus.ghost->fallback = true;
    menus.mapTurns = &scene.CreateObject("MapSetting").AddComponent<TwoWaySetting>();
    menus.mapTurns->key = DriveInfoHud::kMapSettingKey;
    menus.mapTurns->fallback = false;
    menus.Pause(canvas);
    menus.SaveMe(canvas);
    menus.Results(canvas);
    menus.Finish(canvas);
    GameObject& top = UiBuilder::MakeCanvas(scene, "Canvas", 20); // "Canvas/LoadingScreen", as in every scene
    menus.loading = &LoadingScreenBuilder::Build(top);
    return menus;
}

void DriveMenus::Pause(GameObject& canvas) {
    // Two columns, clear of a banner ad along the bottom of the screen: what to do on the
    // left, how to drive on the right.
    GameObject& panel = Panel(canvas, "PauseMenu", "PAUSED", "إيقاف مؤقت", {1240.0f, 700.0f}, 150.0f);
    pauseMenu = &panel;
    // The column centres. The left buttons, 440 wide, span -550 to -110, and the right column's
    // rows of three span 15 to 585, inside the card's 620 on either side. Check these spans again
    // when a width or a centre changes.
    constexpr float kLeft = -330.0f, kRight = 300.0f;
    resume = &MakeButton(panel, "Resume", "Resume", "متابعة", UiPlace::At({kLeft, 300.0f}, {440.0f, 96.0f}));
    restart = &Secondary(MakeButton(panel, "Restart", "Restart", "إعادة", UiPlace::At({kLeft, 188.0f}, {440.0f, 96.0f})));
    garage = &Secondary(MakeButton(panel, "Garage", "Garage", "المرآب", UiPlace::At({kLeft, 76.0f}, {440.0f, 96.0f})));
    home = &Secondary(MakeButton(panel, "MainMenu", "Main menu", "القائمة الرئيسية", UiPlace::At({kLeft, -36.0f}, {440.0f, 96.0f})));
    wheelSteering =
        &Secondary(MakeButton(panel, "WheelSteering", "Wheel", "المقود", UiPlace::At({kRight - 195.0f, 300.0f}, {180.0f, 86.0f})));
    arrowSteering = &Secondary(MakeButton(panel, "ArrowSteering", "Arrows", "الأسهم", UiPlace::At({kRight, 300.0f}, {180.0f, 86.0f})));
    // The mute switch is a toggle: it keeps its state.
    GameObject& muteObject = panel.CreateChild("Mute");
    UiBuilder::PlaceWidget(muteObject, UiPlace::At({kRight + 195.0f, 300.0f}, {180.0f, 86.0f}));
    Image& muteFace = muteObject.AddComponent<Image>();
    muteFace.sprite = "rounded-panel";
    muteFace.color = UiPalette::kSecondary;
    mute = &muteObject.AddComponent<Toggle>();
    ProfileLanguageTexts& texts = TextsOf(panel);
    Bilingual(muteObject, "Text", "Mute", "كتم", UiPlace::Fill(), 36.0f, texts);
    // The drift assist, the ghost and the map: each choice is remembered.
    Bilingual(panel, "AssistLabel", "Drift assist", "مساعدة الانجراف", UiPlace::At({kRight, 222.0f}, {560.0f, 56.0f}), 36.0f,
              texts);
    // Buttons 180 wide and 195 apart leave 15 between them. Each must be given the list of its own
    // level, because Choice writes its two looks into that list.
    assistOff = &Choice(panel, "AssistOff", "Off", "إيقاف", {kRight - 195.0f, 158.0f}, assist->off, texts);
    assistLow = &Choice(panel, "AssistLow", "Low", "منخفضة", {kRight, 158.0f}, assist->low, texts);
    assistHigh = &Choice(panel, "AssistHigh", "High", "عالية", {kRight + 195.0f, 158.0f}, assist->high, texts);
    Bilingual(panel, "GhostLabel", "Ghost car", "السيارة الشبح", UiPlace::At({kRight, 80.0f}, {560.0f, 56.0f}), 36.0f, texts);
    ghostOn = &Choice(panel, "GhostOn", "On", "تشغيل", {kRight - 140.0f, 16.0f}, ghost->on, texts, 270.0f);
    ghostOff = &Choice(panel, "GhostOff", "Off", "إيقاف", {kRight + 140.0f, 16.0f}, ghost->off, texts, 270.0f);
    Bilingual(panel, "MapLabel", "Map", "الخريطة", UiPlace::At({kRight, -62.0f}, {560.0f, 56.0f}), 36.0f, texts);
    // The setting is on when the map turns, so North up is its off state, although it stands on
    // the left, where the ghost's row has On.
    mapNorth = &Choice(panel, "MapNorthUp", "North up", "الشمال للأعلى", {kRight - 140.0f, -126.0f}, mapTurns->off, texts, 270.0f);
    mapTurning = &Choice(panel, "MapTurns", "Turns with car", "تدور مع السيارة", {kRight + 140.0f, -126.0f}, mapTurns->on, texts,
                         270.0f);
    // Each tuple pairs a button with the value it sends. The pairs must agree with the looks given
    // above: mapNorth got mapTurns->off, so it sends false. A mismatch would light one button and
    // store the other's choice.
    for (auto [button, state, setting] : {std::tuple{ghostOn, true, ghost}, std::tuple{ghostOff, false, ghost},
                                          std::tuple{mapTurning, true, mapTurns}, std::tuple{mapNorth, false, mapTurns}})
        button->AddListener([ref = Ref<TwoWaySetting>(*setting), on = state] {
            // The listener outlives this function and the DriveMenus value, so it holds a Ref and
            // a copy of the flag, and does nothing once the setting is gone.
            if (TwoWaySetting* chosen = ref.Get()) chosen->Set(on);
        });
}

void DriveMenus::SaveMe(GameObject& canvas) {
    GameObject& panel = Panel(canvas, "SaveMePopup", "WRECKED!", "تحطمت!", {900.0f, 620.0f});
    saveMe = &panel;
    Text& offer = Bilingual(panel, "Offer", "Watch a video for a second chance and keep your score.",
                            "شاهد فيديو لفرصة ثانية واحتفظ بنقاطك.", UiPlace::At({0.0f, 40.0f}, {760.0f, 150.0f}), 36.0f, TextsOf(panel));
    offer.color = UiPalette::kBodyText;
    // Bilingual returned the English text only, so the Arabic one is found by its derived name;
    // renaming "Offer" means changing this lookup too.
    panel.FindChild("OfferAr")->GetComponent<Text>()->color = UiPalette::kBodyText;
    saveMeAccept = &MakeButton(panel, "SaveMe", "Second chance", "فرصة ثانية", UiPlace::At({-190.0f, -170.0f}, {340.0f, 110.0f}));
    saveMeDecline = &Secondary(MakeButton(panel, "NoThanks", "No thanks", "لا شكراً", UiPlace::At({190.0f, -170.0f}, {340.0f, 110.0f})));
}

void DriveMenus::Results(GameObject& canvas) {
    GameObject& panel = Panel(canvas, "ResultScreen", "RESULTS", "النتائج", {900.0f, 860.0f});
    results = &panel;
    endingScore = &Row(panel, "EndingScore", "Score", "النقاط", 200.0f);
    endingCash = &Row(panel, "EndingCash", "Cash", "المال", 110.0f);
    best = &Row(panel, "BestScore", "Best", "الأفضل", 20.0f);
    doubleCash = &MakeButton(panel, "DoubleCash", "Double cash", "ضاعف المال", UiPlace::At({0.0f, -110.0f}, {460.0f, 100.0f}));
    // Restart, Garage and MainMenu are object names in the pause menu as well. They are unique
    // only within a panel, so look them up from the panel.
    resultsRestart = &Secondary(MakeButton(panel, "Restart", "Restart", "إعادة", UiPlace::At({-270.0f, -260.0f}, {250.0f, 100.0f})));
    resultsGarage = &Secondary(MakeButton(panel, "Garage", "Garage", "المرآب", UiPlace::At({0.0f, -260.0f}, {250.0f, 100.0f})));
    resultsHome = &Secondary(MakeButton(panel, "MainMenu", "Menu", "القائمة", UiPlace::At({270.0f, -260.0f}, {250.0f, 100.0f})));
}

void DriveMenus::Finish(GameObject& canvas) {
    GameObject& panel = Panel(canvas, "LevelComplete", "TRACK COMPLETE", "اكتمل المسار", {900.0f, 860.0f});
    finish = &panel;
    finishTotal = &Row(panel, "TotalScore", "Total", "المجموع", 190.0f);
    finishCoins = &Row(panel, "CoinsReward", "Coins", "العملات", 100.0f);
    // These two have no caption and stay blank until they are filled; DriveSceneBuilder hands them
    // to the ScoreManager as total_score1 and Coins_Reward1.
    failTotal = &UiBuilder::MakeText(panel, "RunTotal", "", UiPlace::At({-170.0f, 20.0f}, {300.0f, 50.0f}));
    failCoins = &UiBuilder::MakeText(panel, "RunCoins", "", UiPlace::At({170.0f, 20.0f}, {300.0f, 50.0f}));
    twoCoins = &MakeButton(panel, "TwoTimesCoins", "2x Coins", "ضعف العملات", UiPlace::At({0.0f, -110.0f}, {460.0f, 100.0f}));
    finishRestart = &Secondary(MakeButton(panel, "Restart", "Restart", "إعادة", UiPlace::At({-190.0f, -260.0f}, {340.0f, 100.0f})));
    // The object is called Continue, but its label and its binding lead to the garage.
    finishContinue = &MakeButton(panel, "Continue", "Garage", "المرآب", UiPlace::At({190.0f, -260.0f}, {340.0f, 100.0f}));
}

} // namespace vornask
