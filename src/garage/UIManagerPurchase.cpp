// UIManager: cash labels, purchases with cash and videos, the test drive, and play (which
// opens the TV view).
#include <string>

#include "flow/LoadScene.h"
#include "flow/PlayerInventory.h"
#include "garage/CarAttributes.h"
#include "garage/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "rewards/AdCalls.h"

namespace vornask {

// ---------------------------------------------------------------- cash labels

void UIManager::GetCash() {
    PlayerInventory* profile = Profile();
    if (!profile) return;
    std::int32_t cash = profile->GetCash();
    SetCashLabel(CurrentCashText, cash);
    SetCashLabel(MyCash, cash);
    SetCashLabel(StoreCash, cash);
    SetCashLabel(RewardPanelCashText, cash);
}

void UIManager::UpdateCash(std::int32_t value) {
    PlayerInventory* profile = Profile();
    if (!profile) return;
    SetCashLabel(CurrentCashText, profile->UpdateCash(value));
    GetCash();
    Log::Debug(CurrentCashText ? CurrentCashText->text : std::string());
}

// ---------------------------------------------------------------- purchases

void UIManager::PurchaseWithCoins() {
    PlayerInventory* profile = Profile();
    CarAttributes* attributes = CurrentAttributes();
    if (!profile || !attributes) return;
    if (!profile->CanBuy(attributes->CoinsPrice)) {
        SetActive(NotEnoughCashPopup, true); // it hides itself; nothing else changes
        return;
    }
    const std::string carName = CurrentCarName();
    Log::Debug(carName);
    profile->BuyCarwith_coin(carName);
    SetCashLabel(CurrentCashText, profile->UpdateCash(-attributes->CoinsPrice));
    // Every cash label shows the new balance, not only the main one.
    GetCash();
    CheckCarStatus();
}

// Each press plays a rewarded video; only a watched one takes a step (the reward
// dispatch calls PurchaseWithVideosSuccess).
void UIManager::PurchaseWithVideos() {
    if (AdCalls* ads = AdCalls::instance->Get()) ads->RewardVideo(kCarVideoReward);
    else Log::Warning("UIManager: no ad controller; the purchase video is not requested");
}

void UIManager::PurchaseWithVideosSuccess() {
    PlayerInventory* profile = Profile();
    CarAttributes* attributes = CurrentAttributes();
    if (!profile || !CurrentSelectedCar || !attributes) return;
    const std::string carName = CurrentCarName();
    // The count starts from the car's video price, so a first video never unlocks a car
    // that costs more than one.
    profile->GetRemainCarVideos(carName, attributes->VideosPrice);
    std::int32_t remaining = profile->UpdateCarVideos(carName);
    if (remaining <= 0) profile->BuyCarwith_coin(carName);
    if (VideosPriceText) VideosPriceText->text = std::to_string(remaining);
    CheckCarStatus();
}

// ---------------------------------------------------------------- test drive and play

void UIManager::testdrive() {
    if (AdCalls* ads = AdCalls::instance->Get()) ads->RewardVideo("Test_Drive");
    else Log::Warning("UIManager: no ad controller; the test drive video is not requested");
}

void UIManager::testdrive1() {
    Log::Debug("hereee");
    if (PrefStore* prefs = GetEngine().GetServices().Get<PrefStore>()) prefs->SetInt("istest", 1);
    LoadThroughLoadingScreen("MainGameSceneCityBig");
}

void UIManager::LoadThroughLoadingScreen(const std::string& sceneName) {
    // The loading screen reads the name when it starts, after this step.
    SetActive(LoadingScreen, true);
    LoadScene::SceneName = sceneName;
}

void UIManager::PlaySelectButton() {
    // The TV view opens: its controls show, the garage interface and orbiting stop, and
    // the camera glides to the TV.
    SetAll(TVUI, true);
    SetActive(BaseUI, false);
    SetCanRotate(false);
    isStartLerpingReverse = false;
    BeginCameraMove(TVCameraPos);
    isStartLerping = true;
}

} // namespace vornask
