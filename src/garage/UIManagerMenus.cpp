// UIManager: the menu operations (music and sound, settings toggles, links, exit and back,
// cash grants, the fold-out group, the share reward) and the return from the TV view.
#include <string>

#include "flow/PlayerInventory.h"
#include "garage/UIManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Application.h"
#include "platform/services/LinkOpener.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "rewards/GamecenterManager.h"
#include "rewards/ShareManager.h"
#include "settings/MusicPlayers.h"

namespace vornask {

// ---------------------------------------------------------------- music and sound

void UIManager::ToggleMusic(bool _setMusic) {
    MusicPlayers* music = MusicPlayers::Instance();
    AudioSource* source = music ? music->Music() : nullptr;
    if (source) source->mute = _setMusic;
}

void UIManager::ToggleSounds(bool _setSounds) {
    AudioListener::pause = _setSounds;
    Log::Debug("ToggleSounds: ", GetEngine().FindObjectsOfType<AudioListener>().size());
}

void UIManager::MusicButtonToggle() {
    PlayerInventory* profile = Profile();
    if (!profile) return;
    std::int32_t music = profile->GetMusicPrefs();
    if (music != 0 && music != 1) return; // other stored values are left alone
    bool turnOn = music == 0;
    profile->SetMusicPrefs(turnOn ? 1 : 0);
    if (MusicImage) MusicImage->sprite = turnOn ? MusicOn : MusicOff;
    ToggleMusic(!turnOn);
}

void UIManager::SoundsButtonToggle() {
    PlayerInventory* profile = Profile();
    if (!profile) return;
    std::int32_t sounds = profile->GetSoundsPrefs();
    if (sounds != 0 && sounds != 1) return;
    bool turnOn = sounds == 0;
    profile->SetSoundPrefs(turnOn ? 1 : 0);
    if (SoundsImage) SoundsImage->sprite = turnOn ? SoundOn : SoundOff;
    ToggleSounds(!turnOn);
}

// ---------------------------------------------------------------- settings toggles

void UIManager::PostProcessorEffectsToggle() {
    if (!PostProcessorEffectObject) return;
    PostProcessorEffectObject->SetActive(!PostProcessorEffectObject->ActiveSelf());
    if (PlayerInventory* profile = Profile()) profile->SetHDMode(PostProcessorEffectObject->ActiveSelf() ? 1 : 0);
}

void UIManager::SlowMotionToggle() {
    // The drive's slow-motion zones read this.
    if (PlayerInventory* profile = Profile())
        profile->SetSlowMo(SlowMoToggleEffect && SlowMoToggleEffect->isOn ? 1 : 0);
}

// ---------------------------------------------------------------- links, exit and back

void UIManager::LeaderboardButton() {
    // The platform leaderboard does nothing here; the garage's button also opens the
    // local one (LeaderboardPanel).
    if (GamecenterManager* leaderboard = GamecenterManager::Instance()) leaderboard->ShowLeaderboard();
}

void UIManager::OpenLink(const std::string& link) {
    if (LinkOpener* links = GetEngine().GetServices().Get<LinkOpener>()) links->Open(link);
    else Log::Warning("UIManager: no link opener in this run");
}

void UIManager::RateUS() { OpenLink(rateUsLink); }

void UIManager::MoreGames() { OpenLink(moreGamesLink); }

void UIManager::Exit() {
    if (Application* app = GetEngine().GetServices().Get<Application>()) app->Quit();
}

void UIManager::Back() { LoadThroughLoadingScreen("MainMenu"); }

// ---------------------------------------------------------------- cash grants

void UIManager::GrantCash(std::int32_t amount) {
    PlayerInventory* profile = Profile();
    if (!profile) return;
    SetCashLabel(CurrentCashText, profile->UpdateCash(amount));
    GetCash();
}

void UIManager::freeCOinByAD() { GrantCash(kFreeCoins); }

void UIManager::freeCOinByAD2() { GrantCash(kFreeCoins2); }

// ---------------------------------------------------------------- share reward

void UIManager::ShareButtonForCash() {
    ShareManager* share = ShareManager::Instance();
    if (!share) {
        Log::Warning("UIManager: no share manager in this scene");
        return;
    }
    share->ShareNow(false);
    // Only a text that reached the clipboard was shared: a failed copy earns nothing.
    if (!share->LastShareCopied()) return;
    Invoke("RewardShareCheckWithDelay", kShareRewardDelay, [this] { RewardShareCheckWithDelay(); });
}

void UIManager::RewardShareCheckWithDelay() {
    PlayerInventory* profile = Profile();
    ShareManager* share = ShareManager::Instance();
    if (!profile || !share || profile->IsShareClaimed()) return;
    SetCashLabel(CurrentCashText, profile->UpdateCash(share->FirstTimeShareReward));
    profile->ShareRewardClaimed();
}

// ---------------------------------------------------------------- fold-out group

namespace {
// Sets two bool parameters of an object's animation controller, in this order.
// "Reverese" is the controller's own spelling.
void SetFold(const Ref<GameObject>& object, const char* first, bool firstValue, const char* second, bool secondValue) {
    Animator* animator = object ? object->GetComponent<Animator>() : nullptr;
    if (!animator) return;
    animator->SetBool(first, firstValue);
    animator->SetBool(second, secondValue);
}
} // namespace

void UIManager::OtherButton() {
    if (isReverese) {
        RevereseOtherButtons();
        return;
    }
    SetFold(LeaderboardButtonObject, "Reverese", false, "Normal", true);
    for (const Ref<GameObject>& line : OtherLines) SetFold(line, "Normal", true, "Reverese", false);
    isReverese = true;
}

void UIManager::RevereseOtherButtons() {
    if (isReverese) {
        for (const Ref<GameObject>& line : OtherLines) SetFold(line, "Normal", false, "Reverese", true);
        SetFold(LeaderboardButtonObject, "Normal", false, "Reverese", true);
    }
    isReverese = false;
}

// ---------------------------------------------------------------- back from the TV

void UIManager::ReturnFromTVToSelection() {
    TvUIDisplayOff();
    Invoke("BaseUIDisplayOn", 1.0f, [this] { BaseUIDisplayOn(); });
    isStartLerping = false;
    BeginCameraMove(CameraOriginalObject);
    isStartLerpingReverse = true;
}

void UIManager::TvUIDisplayOff() { SetAll(TVUI, false); }

void UIManager::BaseUIDisplayOn() {
    Invoke("ReturnNormalLerping", 1.1f, [this] { ReturnNormalLerping(); });
    SetCanRotate(true);
    SetActive(BaseUI, true);
}

void UIManager::ReturnNormalLerping() {
    // Ends the glide back, 2.1 s after it began.
    isStartLerping = false;
    isStartLerpingReverse = false;
}

} // namespace vornask
