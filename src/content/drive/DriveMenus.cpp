#include "content/drive/DriveMenus.h"

#include "content/flow/LoadingScreenBuilder.h"
#include "content/garage/GarageTexts.h"
#include "platform/core/Scene.h"
#include "content/ui/UiBuilder.h"
#include "content/ui/UiPalette.h"
#include "flow/LoadScene.h"
#include "platform/ui/Toggle.h"
#include "settings/DriftAssistSetting.h"
#include "settings/ProfileLanguageTexts.h"

namespace vornask {
namespace {

const Color kGold{1.0f, 0.82f, 0.25f, 1.0f};

// `y` moves the card up from the screen's centre (canvas units).
GameObject& Panel(GameObject& canvas, const char* name, const char* title, glm::vec2 size, float y = 0.0f) {
    GameObject& panel = UiBuilder::MakeGroup(canvas, name, "dim-overlay");
    UiBuilder::MakeImage(panel, "Card", "rounded-panel", UiPlace::At({0.0f, y}, size)).color = UiPalette::kCard;
    UiBuilder::MakeText(panel, "Title", title, UiPlace::At({0.0f, y + 0.5f * size.y - 80.0f}, {size.x - 80.0f, 100.0f})).fontSize = 64.0f;
    panel.SetActive(false);
    return panel;
}

// A "caption   value" row; returns the value's label.
Text& Row(GameObject& panel, const char* name, const char* caption, float y) {
    Text& label = UiBuilder::MakeText(panel, std::string(name) + "Label", caption, UiPlace::At({-170.0f, y}, {300.0f, 70.0f}));
    label.alignment = TextAlignment::Left;
    label.fontSize = 40.0f;
    label.color = UiPalette::kBodyText;
    Text& value = UiBuilder::MakeText(panel, name, "0", UiPlace::At({170.0f, y}, {320.0f, 70.0f}));
    value.alignment = TextAlignment::Right;
    value.fontSize = 48.0f;
    value.color = kGold;
    return value;
}

// A button for the choices besides a panel's main one.
Button& Secondary(Button& button) {
    if (Image* face = button.GetComponent<Image>()) face->color = UiPalette::kSecondary;
    return button;
}

// A text in both languages at the same place; the profile's language shows.
void Bilingual(GameObject& parent, const char* name, const char* english, const char* arabic, UiPlace place, float size,
               ProfileLanguageTexts& texts) {
    Text& en = UiBuilder::MakeText(parent, name, english, place);
    Text& ar = GarageTexts::ArabicLabel(parent, std::string(name) + "Ar", arabic, place);
    en.fontSize = ar.fontSize = size;
    texts.english.emplace_back(en.GetGameObject());
    texts.arabic.emplace_back(ar.GetGameObject());
}

// A choice button with its selected and unselected looks ([selected, unselected]).
Button& Choice(GameObject& panel, const char* name, const char* english, const char* arabic, glm::vec2 at,
               std::vector<Ref<GameObject>>& looks, ProfileLanguageTexts& texts) {
    GameObject& object = panel.CreateChild(name);
    UiBuilder::PlaceWidget(object, UiPlace::At(at, {200.0f, 86.0f}));
    Button& button = object.AddComponent<Button>();
    Image& selected = UiBuilder::MakeImage(object, "Selected", "rounded-panel", UiPlace::Fill());
    selected.color = UiPalette::kPrimary;
    Image& unselected = UiBuilder::MakeImage(object, "Unselected", "rounded-panel", UiPlace::Fill());
    unselected.color = UiPalette::kSecondary;
    selected.GetGameObject().SetActive(false);
    Bilingual(object, "Text", english, arabic, UiPlace::Fill(), 38.0f, texts);
    looks = {Ref<GameObject>(selected.GetGameObject()), Ref<GameObject>(unselected.GetGameObject())};
    return button;
}

} // namespace

DriveMenus DriveMenus::Build(Scene& scene) {
    DriveMenus menus;
    GameObject& canvas = UiBuilder::MakeCanvas(scene, "MenusCanvas", 5);
    menus.assist = &scene.CreateObject("DriftAssist").AddComponent<DriftAssistSetting>();
    menus.Pause(canvas);
    menus.SaveMe(canvas);
    menus.Results(canvas);
    menus.Finish(canvas);
    GameObject& top = UiBuilder::MakeCanvas(scene, "Canvas", 20); // "Canvas/LoadingScreen", as in every scene
    menus.loading = &LoadingScreenBuilder::Build(top);
    return menus;
}

void DriveMenus::Pause(GameObject& canvas) {
    // Clear of a banner ad along the bottom of the screen.
    GameObject& panel = Panel(canvas, "PauseMenu", "PAUSED", {760.0f, 900.0f}, 70.0f);
    pauseMenu = &panel;
    resume = &UiBuilder::MakeButton(panel, "Resume", "Resume", UiPlace::At({0.0f, 300.0f}, {460.0f, 96.0f}));
    restart = &Secondary(UiBuilder::MakeButton(panel, "Restart", "Restart", UiPlace::At({0.0f, 188.0f}, {460.0f, 96.0f})));
    garage = &Secondary(UiBuilder::MakeButton(panel, "Garage", "Garage", UiPlace::At({0.0f, 76.0f}, {460.0f, 96.0f})));
    home = &Secondary(UiBuilder::MakeButton(panel, "MainMenu", "Main menu", UiPlace::At({0.0f, -36.0f}, {460.0f, 96.0f})));
    wheelSteering = &Secondary(UiBuilder::MakeButton(panel, "WheelSteering", "Wheel", UiPlace::At({-230.0f, -156.0f}, {200.0f, 86.0f})));
    arrowSteering = &Secondary(UiBuilder::MakeButton(panel, "ArrowSteering", "Arrows", UiPlace::At({0.0f, -156.0f}, {200.0f, 86.0f})));
    // The mute switch is a toggle: it keeps its state.
    GameObject& muteObject = panel.CreateChild("Mute");
    UiBuilder::PlaceWidget(muteObject, UiPlace::At({230.0f, -156.0f}, {200.0f, 86.0f}));
    Image& muteFace = muteObject.AddComponent<Image>();
    muteFace.sprite = "rounded-panel";
    muteFace.color = UiPalette::kSecondary;
    mute = &muteObject.AddComponent<Toggle>();
    UiBuilder::MakeText(muteObject, "Text", "Mute", UiPlace::Fill());
    // The drift assist: the choice is remembered (DriftAssistSetting).
    ProfileLanguageTexts& texts = panel.AddComponent<ProfileLanguageTexts>();
    Bilingual(panel, "AssistLabel", "Drift assist", "مساعدة الانجراف", UiPlace::At({0.0f, -232.0f}, {460.0f, 60.0f}), 36.0f,
              texts);
    assistOff = &Choice(panel, "AssistOff", "Off", "إيقاف", {-230.0f, -302.0f}, assist->off, texts);
    assistLow = &Choice(panel, "AssistLow", "Low", "منخفضة", {0.0f, -302.0f}, assist->low, texts);
    assistHigh = &Choice(panel, "AssistHigh", "High", "عالية", {230.0f, -302.0f}, assist->high, texts);
}

void DriveMenus::SaveMe(GameObject& canvas) {
    GameObject& panel = Panel(canvas, "SaveMePopup", "WRECKED!", {900.0f, 620.0f});
    saveMe = &panel;
    UiBuilder::MakeText(panel, "Offer", "Watch a video for a second chance and keep your score.",
                        UiPlace::At({0.0f, 40.0f}, {760.0f, 150.0f}))
        .color = UiPalette::kBodyText;
    saveMeAccept = &UiBuilder::MakeButton(panel, "SaveMe", "Second chance", UiPlace::At({-190.0f, -170.0f}, {340.0f, 110.0f}));
    saveMeDecline = &Secondary(UiBuilder::MakeButton(panel, "NoThanks", "No thanks", UiPlace::At({190.0f, -170.0f}, {340.0f, 110.0f})));
}

void DriveMenus::Results(GameObject& canvas) {
    GameObject& panel = Panel(canvas, "ResultScreen", "RESULTS", {900.0f, 860.0f});
    results = &panel;
    endingScore = &Row(panel, "EndingScore", "Score", 200.0f);
    endingCash = &Row(panel, "EndingCash", "Cash", 110.0f);
    best = &Row(panel, "BestScore", "Best", 20.0f);
    doubleCash = &UiBuilder::MakeButton(panel, "DoubleCash", "Double cash", UiPlace::At({0.0f, -110.0f}, {460.0f, 100.0f}));
    resultsRestart = &Secondary(UiBuilder::MakeButton(panel, "Restart", "Restart", UiPlace::At({-270.0f, -260.0f}, {250.0f, 100.0f})));
    resultsGarage = &Secondary(UiBuilder::MakeButton(panel, "Garage", "Garage", UiPlace::At({0.0f, -260.0f}, {250.0f, 100.0f})));
    resultsHome = &Secondary(UiBuilder::MakeButton(panel, "MainMenu", "Menu", UiPlace::At({270.0f, -260.0f}, {250.0f, 100.0f})));
}

void DriveMenus::Finish(GameObject& canvas) {
    GameObject& panel = Panel(canvas, "LevelComplete", "TRACK COMPLETE", {900.0f, 860.0f});
    finish = &panel;
    finishTotal = &Row(panel, "TotalScore", "Total", 190.0f);
    finishCoins = &Row(panel, "CoinsReward", "Coins", 100.0f);
    failTotal = &UiBuilder::MakeText(panel, "RunTotal", "", UiPlace::At({-170.0f, 20.0f}, {300.0f, 50.0f}));
    failCoins = &UiBuilder::MakeText(panel, "RunCoins", "", UiPlace::At({170.0f, 20.0f}, {300.0f, 50.0f}));
    twoCoins = &UiBuilder::MakeButton(panel, "TwoTimesCoins", "2x Coins", UiPlace::At({0.0f, -110.0f}, {460.0f, 100.0f}));
    finishRestart = &Secondary(UiBuilder::MakeButton(panel, "Restart", "Restart", UiPlace::At({-190.0f, -260.0f}, {340.0f, 100.0f})));
    finishContinue = &UiBuilder::MakeButton(panel, "Continue", "Garage", UiPlace::At({190.0f, -260.0f}, {340.0f, 100.0f}));
}

} // namespace vornask
