/*
 * Ties the drive together by passing itself to the collaborators it owns, which work on its public
 * fields. Awake settles whether this is a test drive and claims the instance; Start spawns the
 * car, then keeps a reference to its controller, which Update hands to the nitro display each
 * frame. Pausing goes through the engine's shared time scale, separately from showing the menu.
 * The two video offers are split in the same way: one call asks for the video, and a matching
 * success call gives the reward.
 */
#include "drive/MiniGameController.h"

#include "drive/DriveExit.h"
#include "drive/DriveUtil.h"
#include "drive/ScenesController.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Singleton.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/RenderSettings.h"

namespace vornask {

// ---------------------------------------------------------------- creation

void MiniGameController::Awake() {
    PrefStore* plain = GetEngine().GetServices().Get<PrefStore>();
    // A one-shot request: the flag is cleared before the test drive begins, so a later load is a
    // normal drive unless it is set again.
    if (plain && plain->GetInt("istest") == 1) {
        plain->SetInt("istest", 0);
        mTestDrive.Begin(*this);
    }
    ClaimSingleton(_instance, *this);
}

void MiniGameController::Start() {
    Engine& engine = GetEngine();
    // The type needs its full name because the member string Scene hides it inside this class.
    if (const ::vornask::Scene* active = engine.Scenes().ActiveScene(); active && active->Name() == "MainGameSceneCityBig")
        RenderSettings::Of(engine).reflectionIntensity = 0.0f;
    // Until this lookup runs, the field keeps whatever the scene gave it.
    Invoke("DelayCatch", 1.0f, [this] { MainMenuCanvas = GetEngine().FindWithTag("MainMenuCanvas"); });
    if (PrefStore* plain = engine.GetServices().Get<PrefStore>()) plain->SetInt("goTogarage", 0);
    // The player car must exist before its controller and trails are looked up.
    if (ScenesController* setup = ScenesController::Instance()) setup->SpawnCar();
    GameObject* player = engine.FindWithTag(kPlayerTag);
    VehicleController* controller = player ? player->GetComponent<VehicleController>() : nullptr;
    // Falls back to a search of the whole scene when the tagged object is missing or does not
    // carry the controller itself.
    mPlayerCar = controller ? controller : engine.FindObjectOfType<VehicleController>();
    NitroDisplay::FindTrails(*this);
}

// ---------------------------------------------------------------- every frame

void MiniGameController::Update() {
    mNitro.Update(*this, mPlayerCar.Get());
    // Unscaled time keeps the bend at real speed while slow motion changes the time scale.
    mMusic.Update(GetEngine().GetTime().UnscaledDeltaTime());
}

void MiniGameController::SetNitroLook(bool on) { NitroDisplay::SetLook(*this, on); }

void MiniGameController::PlaySlowMoSoundEffect() { mMusic.Start(*this); }

// ---------------------------------------------------------------- pause

void MiniGameController::DisplayPauseMenu() { DriveUtil::SetActive(PauseMenu, true); }

void MiniGameController::OnPause() { GetEngine().GetTime().SetTimeScale(0.0f); }

void MiniGameController::OnResume() { GetEngine().GetTime().SetTimeScale(1.0f); }

// Unlike DisplayPauseMenu, which leaves time alone, this also sets the time scale back to 1.
void MiniGameController::RemovePauseMenu() {
    DriveUtil::SetActive(PauseMenu, false);
    GetEngine().GetTime().SetTimeScale(1.0f);
}

// ---------------------------------------------------------------- wreck, second chance, results

void MiniGameController::GameOver() { mWreck.Wreck(*this); }

// Nothing is revived here; that waits for SecondChanceVideoSuccess.
void MiniGameController::SecondChance() { DriveWreck::AskForVideo(); }

void MiniGameController::SecondChanceVideoSuccess() { mWreck.Revive(*this); }

void MiniGameController::FinalGameOver() {
    mWreck.ForgetSecondChance();
    mResults.Show(*this);
}

void MiniGameController::DoubleCoins() { DriveResults::AskForDoubleCash(); }

void MiniGameController::DoubleCoinsSuccess() { mResults.PayDoubleCash(*this); }

// ---------------------------------------------------------------- leaving the drive

void MiniGameController::ReturnToMainMenu() { DriveExit::ToMainMenu(*this); }

void MiniGameController::ReturnToGarage() { DriveExit::ToGarage(*this); }

void MiniGameController::RestartGame() { DriveExit::Restart(*this); }

} // namespace vornask
