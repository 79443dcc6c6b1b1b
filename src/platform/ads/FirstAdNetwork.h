#pragma once
// FirstAdNetwork: the first ad network's interface (interstitials, rewarded videos,
// banners, native ads, each addressed by an ad unit identifier). Ad objects are made by
// the network and owned by whoever holds them; events are raised on the main thread,
// from the network's frame poll (loads) or from the player's input on the ad (closing).
//
// Lifecycle of an interstitial or a rewarded video: LoadAd starts a load; after the
// network's latency it is loaded (IsLoaded) or OnAdFailedToLoad fires. Show on a loaded
// ad covers the screen; when the player closes it, OnAdClosed fires and the object is
// spent (IsLoaded false: load a new one). A rewarded video fires OnUserEarnedReward once
// when it has played to its end, before OnAdClosed; closed earlier, it fires no reward.
// Show on an ad that is not loaded does nothing.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/core/Event.h"

namespace vornask {

class GameObject;
class Texture;

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    Event<const std::string&> OnAdFailedToLoad; // the network's message
    Event<> OnAdClosed;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    Event<const std::string&> OnAdFailedToLoad;
    Event<> OnUserEarnedReward;
    Event<> OnAdClosed;
};

// A banner shows itself as soon as it has loaded, until destroyed.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Destroy() = 0;
    virtual bool IsShown() const = 0;

    Event<> OnAdLoaded;
    Event<const std::string&> OnAdFailedToLoad;
};

class UnifiedNativeAd {
public:
    virtual ~UnifiedNativeAd() = default;
    virtual std::shared_ptr<Texture> GetIconTexture() const = 0;
    virtual std::string GetHeadlineText() const = 0;
    // The object that shows the ad's icon; the network counts an impression for it.
    virtual bool RegisterIconImageGameObject(GameObject& object) = 0;
};

// Loads native ads in the unified native format.
class AdLoader {
public:
    virtual ~AdLoader() = default;
    virtual void LoadAd(const AdRequest& request) = 0;

    Event<std::shared_ptr<UnifiedNativeAd>> OnUnifiedNativeAdLoaded;
    Event<const std::string&> OnAdFailedToLoad;
};

class FirstAdNetwork {
public:
    virtual ~FirstAdNetwork() = default;
    // Starts the network; onComplete runs (once, from a later frame poll) when it is ready.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual bool IsInitialized() const = 0;

    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSizes size, AdPosition position) = 0;
    virtual std::shared_ptr<AdLoader> CreateNativeLoader(const std::string& unitId) = 0;
};

} // namespace vornask
