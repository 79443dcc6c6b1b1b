/*
 * Starts the first network once and hands out its ad objects. Initialize moves it from idle to
 * starting to initialized, with a timer on the runtime calling Complete; callbacks collect in
 * mWaiting until then. The create methods check none of this state.
 */
#include "platform/ads/LocalFirstNetwork.h"

#include "platform/ads/AdRuntime.h"
#include "platform/ads/AdSimulation.h"
#include "platform/ads/LocalAdLoader.h"
#include "platform/ads/LocalBannerView.h"
#include "platform/ads/LocalInterstitialAd.h"
#include "platform/ads/LocalRewardedAd.h"
#include "platform/core/Log.h"

namespace vornask {

void LocalFirstNetwork::Initialize(std::function<void()> onComplete) {
    std::weak_ptr<LocalFirstNetwork> weak = weak_from_this();
    if (mInitialized) { // already up: the callback still comes from a poll
        // Captures the callback alone, so it does not depend on the network still existing at that
        // poll.
        mRuntime->After(0.0f, [onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
        });
        return;
    }
    // Queued before the mStarting test, so two calls during the latency share one timer and both
    // callbacks run, in call order. An empty callback still starts the network.
    if (onComplete) mWaiting.push_back(std::move(onComplete));
    if (mStarting) return;
    mStarting = true;
    mRuntime->After(mRuntime->Simulation().initLatency, [weak] {
        if (auto self = weak.lock()) self->Complete();
    });
}

void LocalFirstNetwork::Complete() {
    mStarting = false;
    mInitialized = true;
    Log::Info("Ads: the first network is ready");
    // The flags are set and the list emptied before the callbacks run, so one that calls
    // Initialize again takes the already-started path and leaves the list being walked alone.
    std::vector<std::function<void()>> waiting;
    waiting.swap(mWaiting);
    for (auto& callback : waiting) callback();
}

// The ad receives the runtime as a weak reference, so an ad kept by its holder does not keep the
// runtime alive.
std::shared_ptr<InterstitialAd> LocalFirstNetwork::CreateInterstitial(const std::string& unitId) {
    return std::make_shared<LocalInterstitialAd>(mRuntime, unitId);
}

std::shared_ptr<RewardedAd> LocalFirstNetwork::CreateRewarded(const std::string& unitId) {
    return std::make_shared<LocalRewardedAd>(mRuntime, unitId);
}

std::shared_ptr<BannerView> LocalFirstNetwork::CreateBanner(const std::string& unitId, AdSizes size,
                                                            AdPosition position) {
    return std::make_shared<LocalBannerView>(mRuntime, unitId, size, position);
}

std::shared_ptr<AdLoader> LocalFirstNetwork::CreateNativeLoader(const std::string& unitId) {
    return std::make_shared<LocalAdLoader>(mRuntime, unitId);
}

} // namespace vornask
