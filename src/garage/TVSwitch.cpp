#include "garage/TVSwitch.h"

#include "flow/LoadScene.h"
#include "flow/PlayerInventory.h"
#include "garage/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace vornask {
namespace {
constexpr const char* kUnlocked = "unlocked";
}

PrefStore* TVSwitch::Prefs() const { return GetEngine().GetServices().Get<PrefStore>(); }

// Every time the TV starts or is shown again, the selection falls back to the free track.
void TVSwitch::Start() { ShowStoredUnlocks(); }
void TVSwitch::OnEnable() { ShowStoredUnlocks(); }

void TVSwitch::ShowStoredUnlocks() {
    if (PrefStore* prefs = Prefs()) {
        if (prefs->GetString("trackb") == kUnlocked && trackblock) trackblock->SetActive(false);
        if (prefs->GetString("trackc") == kUnlocked && trackclock) trackclock->SetActive(false);
    }
    envName = kDefaultScene;
}

void TVSwitch::NextChannel() { ChannelChanged(); }
void TVSwitch::PreviousChannel() { ChannelChanged(); }

void TVSwitch::ChannelChanged() {
    // The channel feedback flickers for half a second.
    for (const Ref<GameObject>& text : ChannelsTexts)
        if (text) text->SetActive(true);
    Invoke("DistortionOff", 0.5f, [this] { DistortionOff(); });
}

void TVSwitch::DistortionOff() {
    for (const Ref<GameObject>& text : ChannelsTexts)
        if (text) text->SetActive(false);
}

void TVSwitch::SelectChannel(const std::string& env) { envName = env; }
void TVSwitch::trackb() { track = "b"; }
void TVSwitch::trackc() { track = "c"; }

void TVSwitch::buytrack() {
    if (track == "b") BuyTrack("b", kTrackBPrice, trackblock);
    if (track == "c") BuyTrack("c", kTrackCPrice, trackclock);
}

void TVSwitch::BuyTrack(const std::string& letter, int price, const Ref<GameObject>& overlay) {
    PlayerInventory* profile = PlayerInventory::Instance();
    PrefStore* prefs = Prefs();
    if (!profile || !prefs) {
        Log::Warning("TVSwitch: no profile or preference store; track ", letter, " cannot be bought");
        return;
    }
    const std::string key = "track" + letter;
    // A track is paid for once: a second press on a buy control still in reach does nothing.
    if (prefs->GetString(key) == kUnlocked) return;
    if (!profile->CanBuy(price)) {
        if (notenough) notenough->SetActive(true);
        return;
    }
    profile->UpdateCash(-price);
    prefs->SetString(key, kUnlocked);
    if (overlay) overlay->SetActive(false);
    if (UIManager* garage = UIManager::Instance()) garage->GetCash();
}

void TVSwitch::Play() {
    // The selected scene is not checked against the locks: a locked track's overlay
    // covers its play control.
    if (LoadingCanvas) LoadingCanvas->SetActive(true);
    LoadScene::SceneName = envName;
}

} // namespace vornask
