#pragma once
// TVSwitch: the garage TV, where the player picks the track to drive. Channels select a
// drive scene; tracks "b" (600) and "c" (1200) are bought with cash and stay unlocked
// ("trackb"/"trackc" = "unlocked" in the plain store), which hides their lock overlays.
// Play shows the loading screen for the selected scene.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace vornask {

class PrefStore;

class TVSwitch : public Component {
    VORNASK_COMPONENT(TVSwitch, LoadingCanvas, ChannelsTexts, trackblock, trackclock, notenough, track)
public:
    static constexpr const char* kDefaultScene = "MainGameSceneCityBig";
    static constexpr int kTrackBPrice = 600;  // cash
    static constexpr int kTrackCPrice = 1200; // cash

    Ref<GameObject> LoadingCanvas;
    std::vector<Ref<GameObject>> ChannelsTexts; // channel-change feedback
    Ref<GameObject> trackblock;                 // lock overlay of track "b"
    Ref<GameObject> trackclock;                 // lock overlay of track "c"
    Ref<GameObject> notenough;                  // too-little-cash popup (hides itself)
    std::string track;                          // the lockable track the buy button means: "b" or "c"

    void Start() override;
    void OnEnable() override;

    void NextChannel();
    void PreviousChannel();
    void SelectChannel(const std::string& env);
    void trackb();
    void trackc();
    void buytrack();
    void Play();

private:
    void ShowStoredUnlocks();
    void ChannelChanged();
    void DistortionOff();
    void BuyTrack(const std::string& letter, int price, const Ref<GameObject>& overlay);
    PrefStore* Prefs() const;

    std::string envName = kDefaultScene;
};

} // namespace vornask
