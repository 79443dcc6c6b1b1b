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
#include "platform/ui/Toggle.h"
#include "settings/DriftAssistSetting.h"
#include "settings/ProfileLanguageTexts.h"
#include "settings/TwoWaySetting.h"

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
               std::vector<Ref<GameObject>>& looks, ProfileLanguageTexts& texts, float width = 180.0f) {
    GameObject& object = panel.CreateChild(name);
    UiBuilder::PlaceWidget(object, UiPlace::At(at, {width, 86.0f}));
    Button& button = object.AddComponent<Button>();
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
    GameObject& canvas = UiBuilder::MakeCanvas(scene, "MenusCanvas", 5);
    menus.assist = &scene.CreateObject("DriftAssist").AddComponent<DriftAssistSetting>();
    menus.ghost = &scene.CreateObject("GhostSetting").AddComponent<TwoWaySetting>();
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
    GameObject& panel = Panel(canvas, "PauseMenu", "PAUSED", {1240.0f, 700.0f}, 150.0f);
    pauseMenu = &panel;
    constexpr float kLeft = -330.0f, kRight = 300.0f;
    resume = &UiBuilder::MakeButton(panel, "Resume", "Resume", UiPlace::At({kLeft, 300.0f}, {440.0f, 96.0f}));
    restart = &Secondary(UiBuilder::MakeButton(panel, "Restart", "Restart", UiPlace::At({kLeft, 188.0f}, {440.0f, 96.0f})));
    garage = &Secondary(UiBuilder::MakeButton(panel, "Garage", "Garage", UiPlace::At({kLeft, 76.0f}, {440.0f, 96.0f})));
    home = &Secondary(UiBuilder::MakeButton(panel, "MainMenu", "Main menu", UiPlace::At({kLeft, -36.0f}, {440.0f, 96.0f})));
    wheelSteering = &Secondary(UiBuilder::MakeButton(panel, "WheelSteering", "Wheel", UiPlace::At({kRight - 195.0f, 300.0f}, {180.0f, 86.0f})));
    arrowSteering = &Secondary(UiBuilder::MakeButton(panel, "ArrowSteering", "Arrows", UiPlace::At({kRight, 300.0f}, {180.0f, 86.0f})));
    // The mute switch is a toggle: it keeps its state.
    GameObject& muteObject = panel.CreateChild("Mute");
    UiBuilder::PlaceWidget(muteObject, UiPlace::At({kRight + 195.0f, 300.0f}, {180.0f, 86.0f}));
    Image& muteFace = muteObject.AddComponent<Image>();
    muteFace.sprite = "rounded-panel";
    muteFace.color = UiPalette::kSecondary;
    mute = &muteObject.AddComponent<Toggle>();
    UiBuilder::MakeText(muteObject, "Text", "Mute", UiPlace::Fill());
    // The drift assist, the ghost and the map: each choice is remembered.
    ProfileLanguageTexts& texts = panel.AddComponent<ProfileLanguageTexts>();
    Bilingual(panel, "AssistLabel", "Drift assist", "مساعدة الانجراف", UiPlace::At({kRight, 222.0f}, {560.0f, 56.0f}), 36.0f,
              texts);
    assistOff = &Choice(panel, "AssistOff", "Off", "إيقاف", {kRight - 195.0f, 158.0f}, assist->off, texts);
    assistLow = &Choice(panel, "AssistLow", "Low", "منخفضة", {kRight, 158.0f}, assist->low, texts);
    assistHigh = &Choice(panel, "AssistHigh", "High", "عالية", {kRight + 195.0f, 158.0f}, assist->high, texts);
    Bilingual(panel, "GhostLabel", "Ghost car", "السيارة الشبح", UiPlace::At({kRight, 80.0f}, {560.0f, 56.0f}), 36.0f, texts);
    ghostOn = &Choice(panel, "GhostOn", "On", "تشغيل", {kRight - 140.0f, 16.0f}, ghost->on, texts, 270.0f);
    ghostOff = &Choice(panel, "GhostOff", "Off", "إيقاف", {kRight + 140.0f, 16.0f}, ghost->off, texts, 270.0f);
    Bilingual(panel, "MapLabel", "Map", "الخريطة", UiPlace::At({kRight, -62.0f}, {560.0f, 56.0f}), 36.0f, texts);
    mapNorth = &Choice(panel, "MapNorthUp", "North up", "الشمال للأعلى", {kRight - 140.0f, -126.0f}, mapTurns->off, texts, 270.0f);
    mapTurning = &Choice(panel, "MapTurns", "Turns with car", "تدور مع السيارة", {kRight + 140.0f, -126.0f}, mapTurns->on, texts,
                         270.0f);
    for (auto [button, state, setting] : {std::tuple{ghostOn, true, ghost}, std::tuple{ghostOff, false, ghost},
                                          std::tuple{mapTurning, true, mapTurns}, std::tuple{mapNorth, false, mapTurns}})
        button->AddListener([ref = Ref<TwoWaySetting>(*setting), on = state] {
            if (TwoWaySetting* chosen = ref.Get()) chosen->Set(on);
        });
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
