/*
 * Assembles the garage scene in two stages. Prepare makes meshes, track maps and sound clips on
 * several threads and returns them in a GaragePrepared; Build then creates the objects from that
 * bundle. In Build the UIManager is the shared hub: the showroom's poses, the stat scales and the
 * loading screen are written into it, and the panel builders receive it or the shared GarageTexts.
 * The order matters, because later steps use objects made by earlier ones, and the click sounds
 * are bound only after the interface has been built.
 */
#include "content/garage/GarageScene.h"

#include <algorithm>
#include <future>

#include "content/flow/GameLinks.h"
#include "content/flow/LoadingScreenBuilder.h"
#include "content/garage/GarageBackButtons.h"
#include "content/garage/GarageCarPanel.h"
#include "content/garage/GarageCustomisePanels.h"
#include "content/garage/GarageDragArea.h"
#include "content/garage/GarageMainMenu.h"
#include "content/garage/GarageRewardPanels.h"
#include "content/garage/GarageOutreach.h"
#include "content/garage/GarageRims.h"
#include "content/garage/GarageShowroom.h"
#include "content/garage/GarageTv.h"
#include "content/ui/UiBuilder.h"
#include "drive/CarsHolder.h"
#include "flow/LoadScene.h"
#include "garage/OrbitGarage.h"
#include "garage/RimsHolder.h"
#include "garage/SaveBlockedNotice.h"
#include "garage/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipBank.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "settings/GR_SoundManager.h"
#include "settings/LanguageManager.h"
#include "settings/MusicPlayers.h"

namespace vornask {
namespace {

// Full-scale values of the stat bars: the line-up's healthiest and fastest cars.
void FitStatBars(UIManager& garage) {
    // Starting at 1 keeps both scales above zero even if the line-up is empty. The two maxima are
    // found separately, so they may come from different cars.
    float health = 1.0f, speed = 1.0f;
    for (const CarDesign& design : CarLineup::Designs()) {
        health = std::max(health, static_cast<float>(design.garage.health));
        speed = std::max(speed, design.handling.maxspeed);
    }
    garage.MaxHealth = health;
    garage.MaxSpeed = speed;
}

void MakeSounds(Scene& scene) {
    GameObject& music = scene.CreateObject("Music");
    AudioSource& source = music.AddComponent<AudioSource>();
    source.clip = ClipBank::MenuMusic();
    source.loop = true;
    source.volume = 0.6f;
    music.AddComponent<MusicPlayers>();
    // The click player lives for the whole run once one garage has made it.
    if (GR_SoundManager::instance->Get()) return;
    // Reached only when no click player exists yet. The music above is made on every build, so it
    // has to stay ahead of the early return.
    GameObject& clicks = scene.CreateObject("ButtonSounds");
    AudioSource& click = clicks.AddComponent<AudioSource>();
    click.playOnAwake = false;
    GR_SoundManager& sounds = clicks.AddComponent<GR_SoundManager>();
    sounds.buttonMainSound = ClipBank::Click();
    sounds.soundSource = &click;
}

// Every button of the scene clicks.
void BindClicks(Scene& scene) {
    // Walks the whole scene once, so a button created after this call gets no click sound.
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        for (Button* button : scene.Root(i).GetComponentsInChildren<Button>(true))
            button->AddListener([] {
                // The player is looked up at each click instead of being captured here, so a click
                // without one simply does nothing.
                if (GR_SoundManager* sounds = GR_SoundManager::instance->Get())
                    sounds->onButtonClickSound(sounds->buttonMainSound);
            });
}

// The loading screen's caption and continue button in both languages. The caption the
// loading component hides when the scene is ready becomes a holder of the pair.
void LoadingInBothLanguages(LoadScene& loading, GarageTexts& texts) {
    GameObject& screen = loading.GetGameObject();
    if (GameObject* caption = screen.FindChild("LoadingText")) {
        // The holder takes over the old caption's position and size, and the language pair sits
        // inside it. Pointing Loadingtext at the holder lets the loading component hide both
        // languages by switching off one object.
        GameObject& holder = screen.CreateChild("LoadingCaption");
        if (const RectTransform* place = caption->GetComponent<RectTransform>())
            UiBuilder::PlaceWidget(holder, UiPlace::At(place->anchoredPosition, place->sizeDelta));
        texts.Label(holder, "Text", {"Loading...", "جارٍ التحميل..."}, UiPlace::Fill());
        caption->SetActive(false);
        loading.Loadingtext = &holder;
    }
    // The button's own text stays as the English half; only an Arabic twin is added. A screen
    // without this child is left as it is.
    if (GameObject* label = screen.FindChild("ContinueButton/Text"))
        if (Text* text = label->GetComponent<Text>()) texts.Twin(*text, "متابعة");
}

} // namespace

SceneRecipe GarageScene::Recipe(int buildIndex) {
    return MakeSceneRecipe<GaragePrepared>(kName, buildIndex, Prepare, Build);
}

GaragePrepared GarageScene::Prepare(AsyncOperation& progress) {
    GaragePrepared prepared;
    // The cars take longest; the room, the rims and the sounds are made beside them.
    auto cars = std::async(std::launch::async, [] { return CarLineup::Meshes(); });
    // The returned clips are dropped here; MakeSounds asks ClipBank for them again during Build.
    // An explicit async launch matters, since the default policy may put the work off until get()
    // is called.
    auto sounds = std::async(std::launch::async, [] {
        ClipBank::MenuMusic();
        ClipBank::Click();
    });
    prepared.room = GarageShowroom::PrepareMeshes();
    prepared.rims = GarageRims::PrepareMeshes();
    prepared.trackMaps = GarageTv::PrepareMaps();
    progress.ReportPrepareProgress(0.3f);
    // Waits for the car thread and passes on any exception thrown there. Progress therefore stays
    // at 0.3 until the cars are done, even if all the work on this thread finished long before.
    prepared.cars = cars.get();
    sounds.get();
    progress.ReportPrepareProgress(1.0f);
    return prepared;
}

void GarageScene::Build(Scene& scene, GaragePrepared& prepared) {
    // The controller's object comes first: it starts before the settings panel reads
    // the sound preference that the first start writes.
    GameObject& root = scene.CreateObject("Garage");
    Engine& engine = root.GetEngine();
    // The car and rim holders are filled before the UIManager is added to the same object.
    root.AddComponent<CarsHolder>().cars = CarLineup::Templates(engine, prepared.cars);
    root.AddComponent<RimsHolder>().Rims = GarageRims::Templates(engine, prepared.rims);
    UIManager& garage = root.AddComponent<UIManager>();
    FitStatBars(garage);
    garage.rateUsLink = GameLinks::RatePage();
    garage.moreGamesLink = GameLinks::kMakerPage;

    // The showroom must exist before the poses below can be copied, and its camera pivot is needed
    // again for the drag area.
    GarageRoom room = GarageShowroom::Build(scene, prepared.room, root);
    garage.CarHolderPos = room.carHolderPos;
    garage.CameraOriginalObject = room.cameraOriginal;
    garage.TVCameraPos = room.tvCameraPos;
    garage.CarSettingsCameraPos = room.carSettingsCameraPos;
    garage.RimsSettingsCameraPos = room.rimsCameraPos;
    garage.ColorCameraPos = room.colorCameraPos;
    garage.WorldCanvasObject = room.worldCanvas;
    MakeSounds(scene);

    LanguageManager& language = scene.CreateObject("LanguageManager").AddComponent<LanguageManager>();
    // One GarageTexts serves every builder below that makes captions, so it is created as soon as
    // the LanguageManager is there to supply its EnglishTexts.
    GarageTexts texts(language.EnglishTexts);

    GameObject& canvas = UiBuilder::MakeCanvas(scene, "GarageCanvas", 0);
    GameObject& drag = canvas.CreateChild("DragArea"); // first, so every widget is over it
    UiBuilder::PlaceWidget(drag, UiPlace::Fill());
    drag.AddComponent<GarageDragArea>().orbit = room.cameraPivot->GetComponent<OrbitGarage>();
    GarageCarPanel::Build(canvas, garage, texts);
    GarageCustomisePanels::Build(canvas, garage, texts);
    GarageRewardPanels::Build(scene, canvas, texts);

    GameObject& top = UiBuilder::MakeCanvas(scene, "Canvas", 30); // "Canvas/LoadingScreen", as in every scene
    // Built ahead of the TV, which takes the loading screen's object as an argument. Sorting value
    // 30 against GarageCanvas's 0 keeps this canvas above the panels.
    LoadScene& loading = LoadingScreenBuilder::Build(top);
    garage.LoadingScreen = &loading.GetGameObject();
    LoadingInBothLanguages(loading, texts);

    GarageTv::Build(scene, garage, texts, loading.GetGameObject(), prepared.trackMaps);
    texts.ListInto(language.EnglishTexts);
    GarageMainMenu::Build(scene, garage, language, texts, canvas);
    GarageOutreach::Build(scene, garage, texts, canvas);
    scene.CreateObject("SaveBlockedNotice").AddComponent<SaveBlockedNotice>();
    // Must follow every builder that adds buttons, because BindClicks reaches only those already
    // in the scene.
    BindClicks(scene);
    GarageBackButtons::Mark(scene);
}

} // namespace vornask
