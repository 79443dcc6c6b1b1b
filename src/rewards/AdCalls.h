#pragma once
// AdCalls: the advertising controller, one for the run (it survives scene loads). It
// starts the two ad networks, decides per device whether ads may run, preloads and shows
// interstitials under four policies behind one gate, shows banners and the native ad,
// runs rewarded videos, and turns a finished rewarded video into its reward (RewardUser,
// the one table of reward identifiers). Every ad operation catches its own errors,
// reports them to the analytics service and logs them; none reaches the player.
//
// Beyond the table: a request that starts no video (nothing loaded anywhere) shows the
// "no video available" notice and grants nothing; a cash reward that arrives while no
// garage controller exists goes straight into the profile; "SaveMe" and "DOUBLE CASH"
// reach the drive controller's two success operations.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/ads/SecondAdNetwork.h"
#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"

namespace vornask {

class AdLoader;
class BannerView;
class FirstAdNetwork;
class GameObject;
class InterstitialAd;
class UnifiedNativeAd;
class RewardedAd;

class AdCalls : public Component, public SecondAdListener {
    VORNASK_COMPONENT(AdCalls, RawImg, VideoNetIdAndroid, myPlacementId, Admob_Interstitial_Android,
                      Admob_Banner_Android1, Admob_Banner_Android2, Admob_Rewarded_Android, Admob_Native_Android,
                      _bannerType, _bannerPosition1, _bannerPosition2, TestAds, TwoBanners, CheckCrossPromo,
                      CrossAdsParent, videoAds, _reward)
public:
    static inline RunStatic<Ref<AdCalls>> instance;
    static inline RunStatic<bool> isadactivated{false}; // a rewarded video has started this run

    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<BannerView> bannerView1;
    std::shared_ptr<BannerView> bannerView2;
    std::shared_ptr<RewardedAd> rewardedAd;
    std::shared_ptr<UnifiedNativeAd> nativeAd;
    Ref<GameObject> RawImg; // shows the native ad's icon (a RawImage and a NativeAd component)

    std::string VideoNetIdAndroid;
    std::string myPlacementId = "rewardedVideo";
    std::string Admob_Interstitial_Android;
    std::string Admob_Banner_Android1;
    std::string Admob_Banner_Android2;
    std::string Admob_Rewarded_Android;
    std::string Admob_Native_Android;
    AdSizes _bannerType = AdSizes::Banner;
    AdPosition _bannerPosition1 = AdPosition::Bottom;
    AdPosition _bannerPosition2 = AdPosition::Top;
    bool TestAds = false;
    bool TwoBanners = false;
    bool CheckCrossPromo = false;
    Ref<GameObject> CrossAdsParent;
    std::int32_t videoAds = 0; // rewards granted this run that count
    std::string _reward;       // the reward most recently asked for

    static constexpr int kLowMemoryMB = 1024;        // below this, memory is low
    static constexpr int kOldDeviceMemoryMB = 2048;  // the refused device class has less
    static constexpr const char* kRefusedOs = "Android OS 8.1.0";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Answers whether ads may run on this device (reports "ValidSDK" or "InValidSDK").
    static bool IsValidSDK();

    // The four interstitial policies.
    void CallAdmob();
    void Admob_VideoNet();
    void VideoNet_Admob();
    void VideoNetInterstitial();

    // Asks for a rewarded video that grants `id` when watched.
    void RewardVideo(const std::string& id);
    // Grants the reward named by `_reward`.
    void RewardUser();

    // What the most recent RewardVideo did: started a show on a network, or granted the
    // reward at once without one (ads refused on the device, or cross promotion on).
    bool LastRequestStartedVideo() const { return mLastStartedVideo; }
    bool LastRequestGrantedAtOnce() const { return mLastGrantedAtOnce; }

    void RequestInterstitial();
    void CreateAndLoadRewardedAd();
    void RequestBanner1();
    void RequestBanner2();
    void RemoveBanner();
    void RequestNativeAd();

    void CloseCrossPromoWindow();
    void OpenCrossPromoLink(const std::string& link);

    // The second network's show-finished callback.
    void OnVideoNetDidFinish(const std::string& placementId, ShowResult result) override;

private:
    void StartUpComplete();
    bool InterstitialGate() const;
    bool LowMemory() const;
    void ShowNoVideoNotice();

    bool mIfRewarded = false;             // ifrewarded: a rewarded show of the second network is under way
    bool mUnifiedNativeAdLoaded = false;  // unifiedNativeAdLoaded
    bool mListening = false;
    bool mLastStartedVideo = false;
    bool mLastGrantedAtOnce = false;
    std::shared_ptr<AdLoader> mNativeLoader;
};

} // namespace vornask
