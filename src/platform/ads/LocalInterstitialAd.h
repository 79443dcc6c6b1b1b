#pragma once
// LocalInterstitialAd: the local first network's interstitial: a full-screen house-ad
// card that the player closes once its close delay has passed (FullScreenAdCore.h has
// its life; AdOverlay.h its objects).
#include <memory>
#include <string>

#include "platform/ads/FirstAdNetwork.h"
#include "platform/ads/FullScreenAdCore.h"

namespace vornask {

class LocalInterstitialAd final : public InterstitialAd, public FullScreenAdCore {
public:
    LocalInterstitialAd(std::weak_ptr<AdRuntime> runtime, std::string unitId)
        : FullScreenAdCore(std::move(runtime), std::move(unitId), FullScreenKind::Interstitial) {}

    void LoadAd(const AdRequest&) override { StartLoad(); }
    bool IsLoaded() const override { return GetStage() == Stage::Loaded; }
    void Show() override { StartShow(); }

private:
    void RaiseFailedToLoad(const std::string& message) override { OnAdFailedToLoad.Emit(message); }
    void RaiseClosed() override { OnAdClosed.Emit(); }
};

} // namespace vornask
