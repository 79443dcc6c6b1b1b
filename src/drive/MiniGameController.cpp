#include "drive/MiniGameController.h"

#include "drive/CarBodiesHolder.h"
#include "drive/DriveUtil.h"
#include "drive/HealthManager.h"
#include "drive/ScenesController.h"
#include "drive/ScoreManager.h"
#include "flow/LoadScene.h"
#include "flow/PlayerInventory.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TrailRenderer.h"
#include "platform/vehicle/VehicleButton.h"
#include "platform/vehicle/VehicleController.h"
#include "rewards/AdCalls.h"
#include "rewards/LeaderboardPanel.h"
#include "settings/MusicPlayers.h"

namespace vornask {
namespace {

constexpr float kPitchBendRate = 0.5f;    // pitch per real second
constexpr float kPitchLow = 0.4f;
constexpr float kNitroLightFrom = 0.2f;   // bar fill
const glm::vec4 kNitroLight{64.0f / 255.0f, 148.0f / 255.0f, 1.0f, 0.0f};
const glm::vec4 kGreyLight{197.0f / 255.0f, 197.0f / 255.0f, 197.0f / 255.0f, 0.0f};

AudioSource* Music() {
    MusicPlayers* music = MusicPlayers::Instance();
    return music ? music->Music() : nullptr;
}

AdCalls* Ads() { return AdCalls::instance->Get(); }

} // namespace

// ---------------------------------------------------------------- creation

void MiniGameController::Awake() {
    PrefStore* plain = GetEngine().GetServices().Get<PrefStore>();
    if (plain && plain->GetInt("istest") == 1) {
        plain->SetInt("istest", 0);
        BeginTestDrive();
    }
    ClaimSingleton(_instance, *this);
}

void MiniGameController::BeginTestDrive() {
    DriveUtil::SetActive(pausebutton, false);
    DriveUtil::SetActive(timetext, true);
    DriveUtil::SetActive(driftscript, false);
    InvokeRepeating("second11", 0.0f, 1.0f, [this] { second11(); });
}

void MiniGameController::Start() {
    Engine& engine = GetEngine();
    if (const ::vornask::Scene* active = engine.Scenes().ActiveScene(); active && active->Name() == "MainGameSceneCityBig")
        RenderSettings::Of(engine).reflectionIntensity = 0.0f;
    Invoke("DelayCatch", 1.0f, [this] { MainMenuCanvas = GetEngine().FindWithTag("MainMenuCanvas"); });
    if (PrefStore* plain = engine.GetServices().Get<PrefStore>()) plain->SetInt("goTogarage", 0);
    // The player car must exist before its controller and trails are looked up.
    if (ScenesController* setup = ScenesController::Instance()) setup->SpawnCar();
    GameObject* player = engine.FindWithTag("Player");
    VehicleController* controller = player ? player->GetComponent<VehicleController>() : nullptr;
    vhc = controller ? controller : engine.FindObjectOfType<VehicleController>();
    trials.clear();
    for (GameObject* trail : engine.FindAllWithTag("trials")) trials.emplace_back(trail);
}

// ---------------------------------------------------------------- every frame

void MiniGameController::Update() {
    if (FillableNitro && vhc) FillableNitro->SetFillAmount(vhc->NoS / 100.0f);
    BendMusicPitch();
    NitroLighting();
}

void MiniGameController::BendMusicPitch() {
    AudioSource* music = Music();
    if (!music) return;
    float step = GetEngine().GetTime().UnscaledDeltaTime();
    if (isSlowMoStart) {
        music->pitch += -kPitchBendRate * step;
        if (music->pitch <= kPitchLow) {
            isSlowMoStart = false;
            isReturnFromSlowMoStart = true;
        }
    }
    if (isReturnFromSlowMoStart) {
        music->pitch += kPitchBendRate * step;
        if (music->pitch >= 1.0f) isReturnFromSlowMoStart = false;
    }
}

void MiniGameController::NitroLighting() {
    VehicleButton* button = vhc_cntrler.Get();
    bool running = button && button->NosRuning;
    if (running) SetNitroLook(FillableNitro && FillableNitro->fillAmount >= kNitroLightFrom);
    // The release of the nitro button restores the grey light and stops the trails.
    else if (nitroWasRunning) SetNitroLook(false);
    nitroWasRunning = running;
}

void MiniGameController::SetNitroLook(bool on) {
    for (const Ref<GameObject>& trail : trials)
        if (GameObject* object = trail.Get())
            for (TrailRenderer* renderer : object->GetComponentsInChildren<TrailRenderer>(true))
                renderer->emitting = on;
    RenderSettings::Of(GetEngine()).ambientLight = on ? kNitroLight : kGreyLight;
}

void MiniGameController::PlaySlowMoSoundEffect() {
    isSlowMoStart = true;
    Invoke("ReturnMusic", 2.0f, [] {
        if (AudioSource* music = Music()) music->pitch = 1.0f;
    });
}

// ---------------------------------------------------------------- pause

void MiniGameController::DisplayPauseMenu() { DriveUtil::SetActive(PauseMenu, true); }

void MiniGameController::OnPause() { GetEngine().GetTime().SetTimeScale(0.0f); }

void MiniGameController::OnResume() { GetEngine().GetTime().SetTimeScale(1.0f); }

void MiniGameController::RemovePauseMenu() {
    DriveUtil::SetActive(PauseMenu, false);
    GetEngine().GetTime().SetTimeScale(1.0f);
}

// ---------------------------------------------------------------- wreck, second chance, results

void MiniGameController::SetPlayerCarIntact(bool intact) {
    GameObject* player = GetEngine().FindWithTag("Player");
    if (!player) return;
    if (auto* bodies = player->GetComponentInChildren<CarBodiesHolder>(true)) {
        if (intact) bodies->SwitchFromDamagedToNormal();
        else bodies->SwitchFromNormalToDamaged();
    }
    if (auto* controller = player->GetComponent<VehicleController>()) controller->canControl = intact;
}

void MiniGameController::GameOver() {
    // Further hits of the wrecked car change nothing: the offer and the results come once.
    if (wrecked) return;
    wrecked = true;
    SetPlayerCarIntact(false);
    Invoke("DelayedSaveMeOrResultPopup", 3.5f, [this] { DelayedSaveMeOrResultPopup(); });
}

void MiniGameController::DelayedSaveMeOrResultPopup() {
    if (isSecondChanceConsumed) FinalGameOver();
    else DriveUtil::SetActive(SaveMePopup, true);
}

// The chance is used up by the revive itself, so a skipped or failed video leaves the
// offer open to try again.
void MiniGameController::SecondChance() {
    if (HealthManager* health = HealthManager::Instance()) DriveUtil::SetActive(health->GameOverFlash, false);
    if (AdCalls* ads = Ads()) ads->RewardVideo("SaveMe");
}

void MiniGameController::SecondChanceVideoSuccess() {
    isSecondChanceConsumed = true;
    DriveUtil::SetActive(SaveMePopup, false);
    SetPlayerCarIntact(true);
    if (HealthManager* health = HealthManager::Instance()) {
        health->Respawn();
        DriveUtil::SetActive(health->GameOverFlash, false); // a hit while the offer was open lit it again
    }
    if (ScenesController* setup = ScenesController::Instance()) DriveUtil::SetActive(setup->GameplayCanvasObject, true);
    wrecked = false;
}

void MiniGameController::FinalGameOver() {
    mCashDoubled = false;
    DriveUtil::SetActive(SaveMePopup, false);
    ScoreManager* scorer = ScoreManager::instance->Get();
    if (scorer) scorer->EndCounting();
    std::int32_t total = scorer ? scorer->TotalScoreCounter : 0;
    EndingCash = static_cast<std::int32_t>(static_cast<float>(total) * 0.01f);
    EndingScore = total;
    LeaderboardPanel::Record(*this, total);
    DriveUtil::SetText(EndingScoreText, std::to_string(EndingScore));
    DriveUtil::SetText(EndingCashText, std::to_string(EndingCash));
    Invoke("DelayedResultScreenDisplay", 1.0f, [this] {
        if (HealthManager* health = HealthManager::Instance()) DriveUtil::SetActive(health->GameOverFlash, false);
        DriveUtil::SetActive(ResultScreen, true);
    });
    if (PlayerInventory* profile = PlayerInventory::Instance()) {
        profile->UpdateScore(EndingScore);
        DriveUtil::SetText(HScore, std::to_string(profile->GetHeighestScore()));
        profile->UpdateCash(EndingCash);
    } else {
        Log::Warning("No profile: the drive's score and cash are not stored");
    }
    ResetDriveValues();
    if (AdCalls* ads = Ads()) ads->Admob_VideoNet();
}

void MiniGameController::ResetDriveValues() {
    isSecondChanceConsumed = false;
    if (ScoreManager* scorer = ScoreManager::instance->Get()) {
        scorer->ScoreCounter = 0;
        scorer->TotalScoreCounter = 0;
        scorer->ScoreMultiplier = 1;
        DriveUtil::SetText(scorer->ScoreText, "");
        // The HUD's total keeps the drive's total: it shows under the results.
    }
    if (HealthManager* health = HealthManager::Instance())
        if (Image* bar = health->HealthBarFiller.Get()) bar->SetFillAmount(1.0f);
}

void MiniGameController::DoubleCoins() {
    if (AdCalls* ads = Ads()) ads->RewardVideo("DOUBLE CASH");
}

// The results' cash is doubled once, however many rewards arrive.
void MiniGameController::DoubleCoinsSuccess() {
    if (mCashDoubled) return;
    mCashDoubled = true;
    if (PlayerInventory* profile = PlayerInventory::Instance()) profile->UpdateCash(EndingCash);
    EndingCash = DriveUtil::WrapMul(EndingCash, 2);
    DriveUtil::SetText(EndingCashText, std::to_string(EndingCash));
    DriveUtil::SetActive(DoubleCoinsButton, false);
}

// ---------------------------------------------------------------- leaving the drive

void MiniGameController::ShowLoadingScreen(const std::string& target) {
    DriveUtil::SetActive(LoadingCanvasObject, true);
    LoadScene::SceneName = target;
}

void MiniGameController::ReturnToMainMenu() {
    DriveUtil::SetActive(LoadingCanvasObject, true);
    GetEngine().GetTime().SetTimeScale(1.0f);
    LoadScene::SceneName = "Garage";
}

void MiniGameController::ReturnToGarage() {
    if (PrefStore* plain = GetEngine().GetServices().Get<PrefStore>()) plain->SetInt("goTogarage", 1);
    ReturnToMainMenu();
}

void MiniGameController::RestartGame() {
    m_scene = GetEngine().Scenes().ActiveScene();
    Scene = m_scene ? m_scene->Name() : GetGameObject().GetScene() ? GetGameObject().GetScene()->Name() : "";
    Log::Debug(Scene);
    ShowLoadingScreen(Scene);
}

// ---------------------------------------------------------------- test drive

void MiniGameController::second11() {
    --timee;
    if (GameObject* label = timetext.Get())
        if (Text* text = label->GetComponentInChildren<Text>(true)) text->text = std::to_string(timee);
    if (timee == 0) {
        ShowLoadingScreen("Garage");
        CancelInvoke();
    }
}

} // namespace vornask
