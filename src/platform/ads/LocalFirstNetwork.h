#pragma once
// LocalFirstNetwork: the first ad network, implemented in the game: interstitials,
// rewarded videos, banners and native ads filled with house ads (FirstAdNetwork.h has
// the contract). Initialize completes after the simulation's initLatency, from a frame
// poll, never inside the call; a second Initialize while starting waits for the same
// start, and one after it completes at the next poll. Ads may be made and loaded before
// the network is ready. Made with std::make_shared.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/FirstAdNetwork.h"

namespace vornask {

class AdRuntime;

class LocalFirstNetwork final : public FirstAdNetwork, public std::enable_shared_from_this<LocalFirstNetwork> {
public:
    explicit LocalFirstNetwork(std::shared_ptr<AdRuntime> runtime) : mRuntime(std::move(runtime)) {}

    void Initialize(std::function<void()> onComplete) override;
    bool IsInitialized() const override { return mInitialized; }

    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSizes size, AdPosition position) override;
    std::shared_ptr<AdLoader> CreateNativeLoader(const std::string& unitId) override;

private:
    void Complete();

    std::shared_ptr<AdRuntime> mRuntime;
    std::vector<std::function<void()>> mWaiting; // completion callbacks of the start under way
    bool mStarting = false;
    bool mInitialized = false;
};

} // namespace vornask
