#pragma once
// LocalRewardedAd: the local first network's rewarded video: a full-screen animated
// house-ad card with a countdown. OnUserEarnedReward fires once when it has played to
// its end, before the player closes it (OnAdClosed); closed earlier, it is skipped and
// fires no reward (FullScreenAdCore.h has its life; AdOverlay.h its objects).
#include <memory>
#include <string>

#include "platform/ads/FirstAdNetwork.h"
#include "platform/ads/FullScreenAdCore.h"

namespace vornask {

class LocalRewardedAd final : public RewardedAd, public FullScreenAdCore {
public:
    LocalRewardedAd(std::weak_ptr<AdRuntime> runtime, std::string unitId)
        : FullScreenAdCore(std::move(runtime), std::move(unitId), FullScreenKind::Rewarded) {}

    void LoadAd(const AdRequest&) override { StartLoad(); }
    bool IsLoaded() const override { return GetStage() == Stage::Loaded; }
    void Show() override { StartShow(); }

private:
    void RaiseFailedToLoad(const std::string& message) override { OnAdFailedToLoad.Emit(message); }
    void RaiseEarned() override { OnUserEarnedReward.Emit(); }
    void RaiseClosed() override { OnAdClosed.Emit(); }
};

} // namespace vornask
