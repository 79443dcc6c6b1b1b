/*
 * Assembles a drive scene from prepared data. Build makes the HUD and the panels first, then the
 * controllers that are given their widgets, and connects the buttons after that, since a binding
 * needs both of its ends. Controllers collects the components the bindings use in a DriveRig,
 * which lives only as long as Build runs, so the callbacks hold Refs instead of the rig. If the
 * data carries an error or lacks the track or the cars, none of this runs and a plain page with a
 * way back is built.
 */
#include "content/drive/DriveSceneBuilder.h"

#include <glm/geometric.hpp>

#include "content/drive/DriveHud.h"
#include "content/drive/DriveInfoBuilder.h"
#include "content/drive/DriveMenus.h"
#include "content/drive/DrivePrepared.h"
#include "content/drive/PointerEvents.h"
#include "content/flow/LoadingScreenBuilder.h"
#include "content/flow/SceneSwitcher.h"
#include "content/people/PedestrianBuilder.h"
#include "content/tracks/TrackBuilder.h"
#include "content/traffic/TrafficBuilder.h"
#include "content/ui/UiBuilder.h"
#include "drive/CarAudioSourcesManager.h"
#include "drive/CarsHolder.h"
#include "drive/HUDColorApplier.h"
#include "drive/HealthManager.h"
#include "drive/MiniGameController.h"
#include "drive/PauseMenu.h"
#include "drive/PauseOnFocusLoss.h"
#include "drive/ScenesController.h"
#include "drive/ScoreManager.h"
#include "drive/checkpoint.h"
#include "drive/nosController.h"
#include "flow/LoadScene.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipBank.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/BackButton.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/VehicleCamera.h"
#include "settings/DriftAssistSetting.h"
#include "settings/DriveQualityCheck.h"

namespace vornask {

// The drive's components, as the bindings need them.
struct DriveRig {
    MiniGameController* controller = nullptr;
    ScoreManager* scorer = nullptr;
    PauseMenu* pauseMenu = nullptr;
    nosController* nitro = nullptr;
    CarAudioSourcesManager* sounds = nullptr;
    // May be null: it is looked up on the steering wheel's parent, and without it BindMenus leaves
    // the two steering buttons unbound.
    MobileControls* steering = nullptr;
};

namespace {

// The chase camera starts behind and above the spawn marker.
GameObject& CameraRig(Scene& scene, const TrackObjects& track) {
    GameObject& rig = scene.CreateObject("GameplayCamera");
    rig.SetTag("VHCCam");
    const Transform& marker = track.spawnMarker->GetTransform();
    // For a level marker the rig stands 7 behind and 2.6 above it and looks at a point 0.8 above
    // it, so the view drops 1.8 over 7, about 14 degrees. The position has to be set before
    // LookAt, which aims from where the rig stands.
    rig.GetTransform().SetPosition(marker.Position() - marker.Forward() * 7.0f + glm::vec3(0.0f, 2.6f, 0.0f));
    rig.GetTransform().LookAt(marker.Position() + glm::vec3(0.0f, 0.8f, 0.0f));
    rig.AddComponent<VehicleCamera>();
    GameObject& eye = rig.CreateChild("Main Camera");
    eye.SetTag(Camera::kMainCameraTag);
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 62.0f;
    camera.farClipPlane = 1600.0f;
    eye.AddComponent<AudioListener>();
    return rig;
}

} // namespace

void DriveSceneBuilder::Build(Scene& scene, const DrivePrepared& prepared) {
    // The error is tested besides the pointers because preparing can fail after the track was
    // planned, for example while the cars' meshes are made; the track is then set although the
    // drive is not complete. A null navMesh is no reason to stop, as a drive may go without
    // traffic.
    if (!prepared.error.empty() || !prepared.track || !prepared.cars) {
        BuildUnavailable(scene, prepared);
        return;
    }
    DriveHud hud = DriveHud::Build(scene);
    DriveMenus menus = DriveMenus::Build(scene);
    DriveRig rig = Controllers(scene, prepared, hud, menus);
    BindHud(rig, hud);
    BindMenus(rig, menus);
    // Comes last because it adds to what the steps above made, such as the HUD and the result
    // panels.
    DriveInfoBuilder::Build(scene, prepared, hud, menus);
}

DriveRig DriveSceneBuilder::Controllers(Scene& scene, const DrivePrepared& prepared, const DriveHud& hud,
                                        const DriveMenus& menus) {
    const TrackPlan& plan = *prepared.track;
    // The track comes first: its result holds the pedestrians' groups and the spawn marker, which
    // the camera and ScenesController need below.
    TrackObjects track = TrackBuilder::Build(scene, plan);
    TrafficBuilder::Build(scene, plan, prepared.traffic, prepared.navMesh);
    PedestrianBuilder::Build(plan, track.pedestrianGroups, prepared.people);
    GameObject& camera = CameraRig(scene, track);
    Engine& engine = camera.GetEngine();
    DriveRig rig;

    GameObject& scoring = scene.CreateObject("ScoreManager");
    ScoreManager& scorer = scoring.AddComponent<ScoreManager>();
    scorer.ScoreText = hud.score;
    scorer.ScoreMultiplierText = hud.multiplier;
    scorer.TotalScoreText = hud.total;
    scorer.coinsdivider = plan.data.coinsdivider;
    // The scorer gets the finish panel with two pairs of texts: total_score and Coins_Reward are
    // the captioned rows, total_score1 and Coins_Reward1 the texts without captions beneath them.
    // All four sit on this one panel.
    scorer.levelcomplete = menus.finish;
    scorer.total_score = menus.finishTotal;
    scorer.Coins_Reward = menus.finishCoins;
    scorer.total_score1 = menus.failTotal;
    scorer.Coins_Reward1 = menus.failCoins;
    scorer.xcoinsbutton = &menus.twoCoins->GetGameObject();
    rig.scorer = &scorer;

    GameObject& game = scene.CreateObject("GameController");
    CarsHolder& carList = game.AddComponent<CarsHolder>();
    carList.cars = CarLineup::Templates(engine, prepared.cars);
    // Health goes into a list beside the cars, one value per design in the order Designs() gives,
    // so a new design brings its value along without a change here.
    for (const CarDesign& design : CarLineup::Designs()) carList.healthPoints.push_back(design.garage.health);
    MiniGameController& controller = game.AddComponent<MiniGameController>();
    controller.SaveMePopup = menus.saveMe;
    controller.ResultScreen = menus.results;
    controller.EndingScoreText = menus.endingScore;
    controller.EndingCashText = menus.endingCash;
    controller.HScore = menus.best;
    controller.DoubleCoinsButton = &menus.doubleCash->GetGameObject();
    controller.PauseMenu = menus.pauseMenu;
    controller.pausebutton = &hud.pause->GetGameObject();
    controller.LoadingCanvasObject = &menus.loading->GetGameObject();
    // The name the drive was registered under, carried here through Prepare. The same controller
    // class serves all the drives, and this tells it which one it runs.
    controller.Scene = prepared.scene;
    controller.vhc_cntrler = hud.nitroButton;
    controller.FillableNitro = hud.nitro;
    controller.driftscript = hud.driftPanel;
    controller.timetext = hud.countdown;
    rig.controller = &controller;
    game.AddComponent<DriveQualityCheck>();

    ScenesController& setup = scene.CreateObject("ScenesController").AddComponent<ScenesController>();
    setup.GameplayCanvasObject = hud.canvas;
    setup.CarPos = track.spawnMarker;
    setup.GameplayCamera = &camera;
    setup.ScoreManagerObject = &scoring;
    setup.vhccameraa = &camera;

    HealthManager& health = scene.CreateObject("HealthManager").AddComponent<HealthManager>();
    health.HealthBarFiller = hud.health;
    health.GameOverFlash = hud.flash;
    scene.CreateObject("Checkpoints").AddComponent<checkpoint>().collidernum = 1;

    rig.nitro = &scene.CreateObject("NosController").AddComponent<nosController>();
    rig.nitro->gasBtn = hud.gas;
    GameObject& sounds = scene.CreateObject("SceneSounds");
    AudioSource& own = sounds.AddComponent<AudioSource>();
    own.clip = ClipBank::Click();
    own.playOnAwake = false;
    rig.sounds = &sounds.AddComponent<CarAudioSourcesManager>();
    auto& colours = scene.CreateObject("HUDColor").AddComponent<HUDColorApplier>();
    for (Image* image : hud.tinted) colours.HUDElements.emplace_back(image);
    // The component sits on the panel itself, which Panel left inactive, so it is on a hidden
    // object from the start.
    rig.pauseMenu = &menus.pauseMenu->AddComponent<PauseMenu>();
    rig.steering = hud.steeringWheel->Parent()->GetComponent<MobileControls>();
    return rig;
}

void DriveSceneBuilder::BindHud(const DriveRig& rig, const DriveHud& hud) {
    // One press of the pause button runs two of the controller's operations. The back key and the
    // loss of focus are tied to this button below rather than to the controller, so a change of
    // what pausing does belongs here.
    UiBuilder::Bind(*hud.pause, *rig.controller, &MiniGameController::DisplayPauseMenu);
    UiBuilder::Bind(*hud.pause, *rig.controller, &MiniGameController::OnPause);
    // Esc and the pad's Start pause; the pad's B is nitro while driving. The HUD is worked
    // with the car's own keys and pad, so menu focus (Enter, A, the arrows) passes over it.
    BackButton& pauseKey = hud.pause->GetGameObject().AddComponent<BackButton>();
    pauseKey.padB = false;
    pauseKey.padStart = true;
    hud.pause->GetGameObject().AddComponent<PauseOnFocusLoss>().pauseButton = hud.pause;
    if (Canvas* canvas = hud.canvas->GetComponent<Canvas>()) canvas->focusable = false;
    // Down and up are bound as a pair, so the pedal is held for as long as the finger is; a plain
    // click would give no moment of release. The callbacks test their Ref first, so an event that
    // comes after the pedal is gone is dropped. The nitro button follows the same pattern.
    hud.gasEvents->OnDown([pedal = Ref<VehicleButton>(hud.gas)] {
        if (pedal) pedal->Onpressing();
    });
    hud.gasEvents->OnUp([pedal = Ref<VehicleButton>(hud.gas)] {
        if (pedal) pedal->OnReleasing();
    });
    hud.nitroEvents->OnDown([nitro = Ref<nosController>(rig.nitro)] {
        if (nitro) nitro->nosPressed();
    });
    hud.nitroEvents->OnUp([nitro = Ref<nosController>(rig.nitro)] {
        if (nitro) nitro->nosReleased();
    });
}

// Buttons that repeat across panels share the controller's operations, but the pause menu's way to
// the main menu goes through PauseMenu and the "2x Coins" offer through the scorer. A new panel
// button does nothing until it is bound here; the ghost and map choices are the exception, as
// DriveMenus adds their listeners itself.
void DriveSceneBuilder::BindMenus(const DriveRig& rig, const DriveMenus& menus) {
    MiniGameController& game = *rig.controller;
    UiBuilder::Bind(*menus.resume, *rig.pauseMenu, &PauseMenu::ResumeButton);
    menus.resume->GetGameObject().AddComponent<BackButton>().padStart = true; // back again resumes
    UiBuilder::Bind(*menus.restart, game, &MiniGameController::RestartGame);
    UiBuilder::Bind(*menus.garage, game, &MiniGameController::ReturnToGarage);
    UiBuilder::Bind(*menus.home, *rig.pauseMenu, &PauseMenu::HomeButton);
    if (rig.steering) {
        UiBuilder::Bind(*menus.wheelSteering, *rig.steering, &MobileControls::changeControl);
        UiBuilder::Bind(*menus.arrowSteering, *rig.steering, &MobileControls::changeControlToArrow);
    }
    UiBuilder::Bind(*menus.assistOff, *menus.assist, &DriftAssistSetting::ChooseOff);
    UiBuilder::Bind(*menus.assistLow, *menus.assist, &DriftAssistSetting::ChooseLow);
    UiBuilder::Bind(*menus.assistHigh, *menus.assist, &DriftAssistSetting::ChooseHigh);
    // The toggle passes its new state along, so the listener needs no memory of its own.
    menus.mute->AddListener([sounds = Ref<CarAudioSourcesManager>(rig.sounds)](bool on) {
        if (sounds) sounds->MuteUnmuteSounds(on);
    });
    UiBuilder::Bind(*menus.saveMeAccept, game, &MiniGameController::SecondChance);
    UiBuilder::Bind(*menus.saveMeDecline, game, &MiniGameController::FinalGameOver);
    UiBuilder::Bind(*menus.doubleCash, game, &MiniGameController::DoubleCoins);
    UiBuilder::Bind(*menus.resultsRestart, game, &MiniGameController::RestartGame);
    UiBuilder::Bind(*menus.resultsGarage, game, &MiniGameController::ReturnToGarage);
    UiBuilder::Bind(*menus.resultsHome, game, &MiniGameController::ReturnToMainMenu);
    UiBuilder::Bind(*menus.twoCoins, *rig.scorer, &ScoreManager::xcoins);
    UiBuilder::Bind(*menus.finishRestart, game, &MiniGameController::RestartGame);
    UiBuilder::Bind(*menus.finishContinue, game, &MiniGameController::ReturnToGarage);
}

// Reads nothing from `prepared` but the error text, as the track and the cars may be null here.
// DriveMenus is not built on this path, so the page makes its own loading screen for the way back.
void DriveSceneBuilder::BuildUnavailable(Scene& scene, const DrivePrepared& prepared) {
    GameObject& canvas = UiBuilder::MakeCanvas(scene, "Canvas");
    UiBuilder::MakeImage(canvas, "Backdrop", "loading-background", UiPlace::Fill());
    UiBuilder::MakeText(canvas, "Title", "This track could not be loaded", UiPlace::At({0.0f, 220.0f}, {1500.0f, 140.0f})).fontSize = 72.0f;
    // An empty error means that the track or the cars are missing without a message, so a fixed
    // sentence replaces what would be a blank line.
    UiBuilder::MakeText(canvas, "Reason", prepared.error.empty() ? "The track has no data." : prepared.error,
                        UiPlace::At({0.0f, 40.0f}, {1500.0f, 200.0f}));
    Button& back = UiBuilder::MakeButton(canvas, "Back", "Back to garage", UiPlace::At({0.0f, -200.0f}, {520.0f, 120.0f}));
    LoadScene& loading = LoadingScreenBuilder::Build(canvas);
    SceneSwitcher& switcher = canvas.AddComponent<SceneSwitcher>();
    switcher.target = "Garage";
    switcher.LoadingScreen = &loading.GetGameObject();
    UiBuilder::Bind(back, switcher, &SceneSwitcher::Go);
}

} // namespace vornask
