/*
 * Two flags steer the sequence. Wreck sets mWrecked and queues OfferOrResults, which chooses
 * between the offer and FinalGameOver by mSecondChanceUsed. Revive sets that flag and clears
 * mWrecked, so a second wreck in the same drive leads to the results.
 */
#include "drive/DriveWreck.h"

#include "drive/CarBodiesHolder.h"
#include "drive/DriveUtil.h"
#include "drive/HealthManager.h"
#include "drive/MiniGameController.h"
#include "drive/ScenesController.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/VehicleController.h"
#include "rewards/AdCalls.h"

namespace vornask {

void DriveWreck::SetPlayerCarIntact(Engine& engine, bool intact) {
    GameObject* player = engine.FindWithTag(kPlayerTag);
    if (!player) return;
    if (auto* bodies = player->GetComponentInChildren<CarBodiesHolder>(true)) {
        if (intact) bodies->SwitchFromDamagedToNormal();
        else bodies->SwitchFromNormalToDamaged();
    }
    // Looked up apart from the bodies, so a car without a CarBodiesHolder still loses or regains
    // control.
    if (auto* controller = player->GetComponent<VehicleController>()) controller->canControl = intact;
}

void DriveWreck::Wreck(MiniGameController& owner) {
    // A hit during the 3.5 s wait ends here and queues no second popup.
    if (mWrecked) return;
    mWrecked = true;
    SetPlayerCarIntact(owner.GetEngine(), false);
    owner.Invoke("DelayedSaveMeOrResultPopup", 3.5f, [this, &owner] { OfferOrResults(owner); });
}

void DriveWreck::OfferOrResults(MiniGameController& owner) {
    if (mSecondChanceUsed) owner.FinalGameOver();
    else DriveUtil::SetActive(owner.SaveMePopup, true);
}

void DriveWreck::AskForVideo() {
    if (HealthManager* health = HealthManager::Instance()) DriveUtil::SetActive(health->GameOverFlash, false);
    if (AdCalls* ads = AdCalls::instance->Get()) ads->RewardVideo("SaveMe");
}

void DriveWreck::Revive(MiniGameController& owner) {
    mSecondChanceUsed = true;
    DriveUtil::SetActive(owner.SaveMePopup, false);
    SetPlayerCarIntact(owner.GetEngine(), true);
    if (HealthManager* health = HealthManager::Instance()) {
        health->Respawn();
        DriveUtil::SetActive(health->GameOverFlash, false); // a hit while the offer was open lit it again
    }
    if (ScenesController* setup = ScenesController::Instance()) DriveUtil::SetActive(setup->GameplayCanvasObject, true);
    // Cleared last: a Wreck call arriving while the steps above run is still ignored.
    mWrecked = false;
}

} // namespace vornask
