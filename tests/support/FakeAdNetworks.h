/*
 * Load and show calls only count or log, and nothing finishes by itself. A test sets the loaded or
 * ready fields, lets the code under test act, then calls a closing or finishing function to raise
 * the matching events. The first network holds its start-up callback until the test releases it,
 * while the second is initialized at once. Install has to run before the code under test looks the
 * networks up in the engine's services.
 */
#pragma once
// FakeAdNetworks: both ad network interfaces with every outcome in the test's hands: the
// test completes start-ups, marks ads loaded, and plays shows to an end. Each made object
// and each call is kept so a test can check what the controller asked for.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/FirstAdNetwork.h"
#include "platform/ads/SecondAdNetwork.h"

namespace vornask {
class Engine;
}

namespace vornask::test {

struct FakeInterstitial : InterstitialAd {
    std::string unit;
    int loads = 0;
    int shows = 0;
    bool loaded = false;
    // Leaves `loaded` alone: a request stays pending until the test sets the flag.
    void LoadAd(const AdRequest&) override { ++loads; }
    bool IsLoaded() const override { return loaded; }
    // Does not check `loaded`, so showing an ad that is not ready is counted too.
    void Show() override { ++shows; }
    // The flag is cleared before the event, so a handler that checks IsLoaded() sees a used-up ad
    // and can request the next one, taking `loads` from 1 to 2.
    void Close() { loaded = false; OnAdClosed.Emit(); }
};

struct FakeRewarded : RewardedAd {
    std::string unit;
    int loads = 0;
    int shows = 0;
    // Set by the test; both endings clear it before they emit, so no handler sees the played ad as
    // still loaded.
    bool loaded = false;
    void LoadAd(const AdRequest&) override { ++loads; }
    bool IsLoaded() const override { return loaded; }
    void Show() override { ++shows; }
    // Played to its end (earned, then closed) or closed early (closed only).
    void Finish() { loaded = false; OnUserEarnedReward.Emit(); OnAdClosed.Emit(); }
    void Skip() { loaded = false; OnAdClosed.Emit(); }
};

struct FakeBanner : BannerView {
    std::string unit;
    AdSizes size = AdSizes::Banner;
    AdPosition position = AdPosition::Bottom;
    int loads = 0;
    bool destroyed = false;
    void LoadAd(const AdRequest&) override { ++loads; }
    void Destroy() override { destroyed = true; }
    // One load is enough to count as shown. After Destroy() it stays false, even if LoadAd is
    // called again, because nothing resets `destroyed`.
    bool IsShown() const override { return loads > 0 && !destroyed; }
};

struct FakeNativeAd : UnifiedNativeAd {
    std::shared_ptr<Texture> icon;
    // Non-owning, in call order; an object registered twice appears twice.
    std::vector<GameObject*> registered;
    std::shared_ptr<Texture> GetIconTexture() const override { return icon; }
    std::string GetHeadlineText() const override { return "Fake"; }
    bool RegisterIconImageGameObject(GameObject& object) override { registered.push_back(&object); return true; }
};

struct FakeNativeLoader : AdLoader {
    std::string unit;
    int loads = 0;
    // Raises no event, so a native ad arrives only when the test delivers it.
    void LoadAd(const AdRequest&) override { ++loads; }
};

class FakeFirstNetwork : public FirstAdNetwork {
public:
    // Keeps the callback without running it. A second call before start-up completes replaces the
    // pending callback, and `initializations` becomes 2.
    void Initialize(std::function<void()> onComplete) override { ++initializations; mOnComplete = std::move(onComplete); }
    bool IsInitialized() const override { return initialized; }
    // The network's start-up ends (its completion runs now).
    void CompleteStartUp();

    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSizes size, AdPosition position) override;
    std::shared_ptr<AdLoader> CreateNativeLoader(const std::string& unitId) override;

    // The pointer stays valid as long as the list keeps its entry, even if the caller has dropped
    // its own.
    FakeInterstitial* LastInterstitial() const { return interstitials.empty() ? nullptr : interstitials.back().get(); }
    FakeRewarded* LastRewarded() const { return rewarded.empty() ? nullptr : rewarded.back().get(); }

    int initializations = 0;
    bool initialized = false;
    std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
    std::vector<std::shared_ptr<FakeRewarded>> rewarded;
    std::vector<std::shared_ptr<FakeBanner>> banners;
    std::vector<std::shared_ptr<FakeNativeLoader>> nativeLoaders;

private:
    std::function<void()> mOnComplete;
};

class FakeSecondNetwork : public SecondAdNetwork {
public:
    void AddListener(SecondAdListener& listener) override { listeners.push_back(&listener); }
    // Removes every entry for this listener, so one call undoes a double registration. Listeners
    // are not owned and must be removed before they are destroyed.
    void RemoveListener(SecondAdListener& listener) override { std::erase(listeners, &listener); }
    void Initialize(const std::string& id, bool testMode) override {
        gameId = id;
        test = testMode;
        initialized = true;
    }
    bool IsInitialized() const override { return initialized; }
    bool IsTestMode() const override { return test; }
    // Independent of the named check below: setting `defaultReady` does not make
    // IsReady(kDefaultPlacement) true.
    bool IsReady() const override { return defaultReady; }
    bool IsReady(const std::string& placementId) const override { return placementId == readyPlacement; }
    // Logged under the default id, so `shown` does not tell this call from one that names that
    // placement.
    void Show() override { shown.push_back(kDefaultPlacement); }
    void Show(const std::string& placementId) override { shown.push_back(placementId); }
    // A show ends: every listener hears it.
    void Finish(const std::string& placementId, ShowResult result);

    std::vector<SecondAdListener*> listeners;
    std::string gameId;
    bool test = false;
    bool initialized = false;
    bool defaultReady = false;
    std::string readyPlacement; // the one named placement that is ready
    std::vector<std::string> shown;
};

// Puts both fakes in the engine's services.
struct FakeAdNetworks {
    std::shared_ptr<FakeFirstNetwork> first = std::make_shared<FakeFirstNetwork>();
    std::shared_ptr<FakeSecondNetwork> second = std::make_shared<FakeSecondNetwork>();
    void Install(Engine& engine);
};

} // namespace vornask::test
