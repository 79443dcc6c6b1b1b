#pragma once
// LocalSecondNetwork: the second ad network, implemented in the game (SecondAdNetwork.h
// has the contract). Its placements are the default "video" (an interstitial card) and
// "rewardedVideo" (a rewarded video card).
//
// Initialize starts the network after the simulation's initLatency (from a frame poll);
// then every placement loads (loadLatency, fill rate) and OnVideoNetReady tells when it
// is. A load without fill tries again kRetrySeconds later. A show takes the placement's
// ad: OnVideoNetDidStart comes from the next poll, and when the player closes the card
// OnVideoNetDidFinish reports Finished (an interstitial, or a video played to its end) or
// Skipped (a video closed early); then the placement loads again. A show that cannot
// happen (not started, an unknown or unready placement, shows set to fail, another ad on
// the screen) reports Failed from the next poll, after OnVideoNetDidError with the reason
// where there is one. Made with std::make_shared.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/FullScreenShow.h"
#include "platform/ads/HouseAd.h"
#include "platform/ads/SecondAdNetwork.h"

namespace vornask {

class AdRuntime;

class LocalSecondNetwork final : public SecondAdNetwork, public std::enable_shared_from_this<LocalSecondNetwork> {
public:
    static constexpr const char* kRewardedPlacement = "rewardedVideo";
    static constexpr float kRetrySeconds = 5.0f; // real seconds after a load without fill

    explicit LocalSecondNetwork(std::shared_ptr<AdRuntime> runtime);

    void AddListener(SecondAdListener& listener) override;
    void RemoveListener(SecondAdListener& listener) override;
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsInitialized() const override { return mInitialized; }
    bool IsTestMode() const override { return mTestMode; }

    bool IsReady() const override { return IsReady(kDefaultPlacement); }
    bool IsReady(const std::string& placementId) const override;
    void Show() override { Show(kDefaultPlacement); }
    void Show(const std::string& placementId) override;

    const std::string& GameId() const { return mGameId; }

private:
    struct Placement {
        std::string id;
        FullScreenKind kind = FullScreenKind::Interstitial;
        bool loading = false;
        bool ready = false;
        bool showing = false;
        bool startUntold = false; // shown, OnVideoNetDidStart not yet raised
        HouseAd ad;
    };

    Placement* Find(const std::string& id);
    const Placement* Find(const std::string& id) const;
    void Start();
    void Load(const std::string& id);
    void Closed(const std::string& id, bool completed);
    void FailShow(const std::string& id, std::string reason);
    void TellStart(const std::string& id);
    // Calls each listener still registered when its turn comes.
    template <class F> void Tell(F&& call);

    std::shared_ptr<AdRuntime> mRuntime;
    std::vector<Placement> mPlacements;
    std::vector<SecondAdListener*> mListeners;
    std::string mGameId;
    bool mStarting = false;
    bool mInitialized = false;
    bool mTestMode = false;
};

} // namespace vornask
