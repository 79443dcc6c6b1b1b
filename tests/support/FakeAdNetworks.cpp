/*
 * Builds the fake ads and delivers the outcomes that a test triggers. Each create function keeps
 * one shared pointer in the network's list and returns another, so the test and the caller work on
 * the same object.
 */
#include "FakeAdNetworks.h"

#include "platform/core/Engine.h"

namespace vornask::test {

void FakeFirstNetwork::CompleteStartUp() {
    // Set before the completion runs, so a callback that asks IsInitialized() gets true.
    initialized = true;
    if (auto complete = std::move(mOnComplete)) complete();
}

std::shared_ptr<InterstitialAd> FakeFirstNetwork::CreateInterstitial(const std::string& unitId) {
    auto ad = std::make_shared<FakeInterstitial>();
    ad->unit = unitId;
    interstitials.push_back(ad);
    return ad;
}

std::shared_ptr<RewardedAd> FakeFirstNetwork::CreateRewarded(const std::string& unitId) {
    auto ad = std::make_shared<FakeRewarded>();
    ad->unit = unitId;
    rewarded.push_back(ad);
    return ad;
}

std::shared_ptr<BannerView> FakeFirstNetwork::CreateBanner(const std::string& unitId, AdSizes size, AdPosition position) {
    auto banner = std::make_shared<FakeBanner>();
    banner->unit = unitId;
    banner->size = size;
    banner->position = position;
    banners.push_back(banner);
    return banner;
}

std::shared_ptr<AdLoader> FakeFirstNetwork::CreateNativeLoader(const std::string& unitId) {
    auto loader = std::make_shared<FakeNativeLoader>();
    loader->unit = unitId;
    nativeLoaders.push_back(loader);
    return loader;
}

void FakeSecondNetwork::Finish(const std::string& placementId, ShowResult result) {
    // Iterates over a copy, so a listener may add or remove listeners while being called; one
    // removed midway is still called in this round and must still be alive.
    auto snapshot = listeners;
    for (SecondAdListener* listener : snapshot) listener->OnVideoNetDidFinish(placementId, result);
}

void FakeAdNetworks::Install(Engine& engine) {
    engine.GetServices().Set<FirstAdNetwork>(first);
    engine.GetServices().Set<SecondAdNetwork>(second);
}

} // namespace vornask::test
