// AdCalls, in the order of its header:
//   services and small helpers
//   start-up and its completion, the per-frame native ad display
//   the device test
//   the four interstitial policies and their gate
//   rewarded videos, the second network's show-finished callback, the reward dispatch
//   loaders (interstitial, rewarded, banners, native ad), cross promotion
#include "rewards/AdCalls.h"

#include <stdexcept>

#include "drive/MiniGameController.h"
#include "drive/ScoreManager.h"
#include "flow/PlayerInventory.h"
#include "garage/UIManager.h"
#include "platform/ads/AdNotice.h"
#include "platform/ads/FirstAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/services/Analytics.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/LinkOpener.h"
#include "platform/ui/RawImage.h"
#include "rewards/NativeAd.h"
#include "rewards/cpManager.h"

namespace vornask {
namespace {

// The first network's published test units.
constexpr const char* kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kTestBanner = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kTestNative = "ca-app-pub-3940256099942544/2247696110";
constexpr const char* kTestRewarded = "ca-app-pub-3940256099942544/5224354917";

// Null while no AdCalls holds the singleton; Service and Report accept that null.
AdCalls* Current() { return AdCalls::instance->Get(); }

// Services are reached through the component's engine, so a null component and an unregistered
// service both come back as null, and callers need one check for the two cases.
template <class T> T* Service(const AdCalls* ads) {
    return ads ? ads->GetEngine().GetServices().Get<T>() : nullptr;
}

void Report(const AdCalls* ads, const std::string& event) {
    if (Analytics* analytics = Service<Analytics>(ads)) analytics->ReportEvent(event);
}

// Dereferences an ad object that the first network's start-up should have made; a missing
// one is an error the operation's own catch reports.
template <class T> T& Made(const std::shared_ptr<T>& object, const char* what) {
    if (!object) throw std::runtime_error(std::string("no ") + what + " has been created yet");
    return *object;
}

} // namespace

// --- Start-up ---------------------------------------------------------------------------

void AdCalls::Awake() { ClaimSingleton(instance, *this); }

void AdCalls::Start() {
    // An instance that does not hold the singleton stops here, before it registers as a listener
    // or starts a network.
    if (instance->Get() != this) return;
    GetEngine().MarkPersistent(GetGameObject());
    // The unit ids must be replaced before Initialize, because the loaders run by its completion
    // read these fields. Both banners share one test unit.
    if (TestAds) {
        Admob_Interstitial_Android = kTestInterstitial;
        Admob_Banner_Android1 = kTestBanner;
        Admob_Banner_Android2 = kTestBanner;
        Admob_Native_Android = kTestNative;
        Admob_Rewarded_Android = kTestRewarded;
    }
    SecondAdNetwork* second = Service<SecondAdNetwork>(this);
    // The listener is added before Initialize so that no callback from it is missed. This happens
    // even when the device test then keeps the network from starting; mListening tells OnDestroy
    // that there is a registration to undo.
    if (second) {
        second->AddListener(*this);
        mListening = true;
    }
    // A low-memory device never starts the second network from here, and the show paths check
    // LowMemory again before they turn to it.
    if (IsValidSDK() && !LowMemory() && second) second->Initialize(VideoNetIdAndroid, TestAds);
    if (!IsValidSDK()) return;
    if (FirstAdNetwork* first = Service<FirstAdNetwork>(this)) {
        // The completion holds a Ref instead of a bare this: if the component is gone by the time
        // it runs, Get returns null and nothing is loaded.
        first->Initialize([self = Ref<AdCalls>(this)] {
            if (AdCalls* ads = self.Get()) ads->StartUpComplete();
        });
    }
}

// Makes the first ad objects once the first network is up. The rewarded video needs no switches;
// the interstitial and the banners need a cpManager, and without one they are not requested.
void AdCalls::StartUpComplete() {
    CreateAndLoadRewardedAd();
    cpManager* switches = cpManager::instance->Get();
    // The same condition as in InterstitialGate, so keep the two in step. With isAdBackendCall
    // set, IntersitialID must exceed versionID: 5 against 4 passes, 4 against 4 does not.
    if (switches && (!switches->isAdBackendCall || switches->IntersitialID > switches->versionID)) RequestInterstitial();
    if (!switches) return;
    const std::string& banner = switches->getBannerStatus;
    // With isAdBackendCall set, only these two spellings turn the banners on; "TRUE" does not.
    if (!switches->isAdBackendCall || banner == "true" || banner == "True") {
        RequestBanner1();
        if (TwoBanners) RequestBanner2();
    }
}

void AdCalls::OnDestroy() {
    if (!mListening) return;
    if (SecondAdNetwork* second = Service<SecondAdNetwork>(this)) second->RemoveListener(*this);
    mListening = false;
}

void AdCalls::Update() {
    // The native loader's callback raises this flag and the next Update consumes it. It is cleared
    // before the slot is checked, so each loaded ad gets one attempt at display, and a missing
    // slot is not retried every frame.
    if (!mUnifiedNativeAdLoaded) return;
    mUnifiedNativeAdLoaded = false;
    GameObject* slot = RawImg.Get();
    if (!slot || !nativeAd) return;
    if (RawImage* image = slot->GetComponent<RawImage>()) {
        image->texture = nativeAd->GetIconTexture();
        image->color = Color{};
    }
    if (NativeAd* holder = slot->GetComponent<NativeAd>()) {
        if (GameObject* label = holder->AdsText.Get()) label->SetActive(true);
    }
    nativeAd->RegisterIconImageGameObject(*slot);
}

// --- The device test --------------------------------------------------------------------

bool AdCalls::IsValidSDK() {
    // Works from the current singleton, not from the calling object. With no singleton or no
    // DeviceInfo, oldDevice stays false and the device passes.
    AdCalls* ads = Current();
    const DeviceInfo* device = Service<DeviceInfo>(ads);
    const std::string refused = kRefusedOs;
    // Both conditions must hold to refuse a device: its system name begins with kRefusedOs and its
    // memory is below kOldDeviceMemoryMB. Either one alone passes.
    bool oldDevice = device && device->OperatingSystem().size() >= refused.size() &&
                     device->OperatingSystem().compare(0, refused.size(), refused) == 0 &&
                     device->SystemMemoryMB() < kOldDeviceMemoryMB;
    // Every call sends an event, so one operation can report several times; Start alone runs this
    // test twice.
    Report(ads, oldDevice ? "InValidSDK" : "ValidSDK");
    return !oldDevice;
}

bool AdCalls::LowMemory() const {
    const DeviceInfo* device = Service<DeviceInfo>(this);
    // Unknown memory counts as enough, and so does exactly kLowMemoryMB.
    return device && device->SystemMemoryMB() < kLowMemoryMB;
}

// --- Interstitial policies --------------------------------------------------------------

bool AdCalls::InterstitialGate() const {
    // The shared precondition of the four policies. A closed gate means they neither show nor load
    // anything.
    if (!IsValidSDK() || CheckCrossPromo) return false;
    const cpManager* switches = cpManager::instance->Get();
    if (!switches) return false;
    return !switches->isAdBackendCall || switches->IntersitialID > switches->versionID;
}

namespace {

bool SecondReady(const AdCalls* ads) {
    const SecondAdNetwork* second = Service<SecondAdNetwork>(ads);
    return second && second->IsReady();
}

void ShowSecond(const AdCalls* ads) {
    if (SecondAdNetwork* second = Service<SecondAdNetwork>(ads)) second->Show();
}

// Runs one policy, reporting an error as the failure table names it.
template <class F> void Guarded(AdCalls* ads, const char* eventPrefix, bool logIt, F&& policy) {
    // Only std::exception is caught; anything else passes through to the caller. The event is the
    // prefix joined to the message, for example "CallAdmob no interstitial has been created yet".
    try {
        policy();
    } catch (const std::exception& error) {
        Report(ads, std::string(eventPrefix) + error.what());
        if (logIt) Log::Warning(error.what());
    }
}

} // namespace

void AdCalls::CallAdmob() {
    Guarded(this, "CallAdmob ", true, [this] {
        if (!InterstitialGate()) return;
        // When the ad is not ready, this call shows nothing and only starts a new load for a later
        // call.
        if (Made(interstitial, "interstitial").IsLoaded()) interstitial->Show();
        else RequestInterstitial();
    });
}

void AdCalls::Admob_VideoNet() {
    Guarded(this, "Admob_VideoNet ", false, [this] {
        if (!InterstitialGate()) return;
        bool loaded = Made(interstitial, "interstitial").IsLoaded();
        if (loaded) {
            interstitial->Show();
        } else if (!LowMemory() && SecondReady(this)) {
            // The first network's next ad is requested before the second network's ad is shown, so
            // it can load meanwhile.
            RequestInterstitial();
            ShowSecond(this);
        } else {
            RequestInterstitial();
        }
    });
}

void AdCalls::VideoNet_Admob() {
    // The empty prefix makes the reported event the bare error text.
    Guarded(this, "", true, [this] {
        if (!InterstitialGate()) return;
        // The second network goes first here. Made is evaluated only when that network cannot
        // show, so a missing interstitial raises an error only on that path.
        if (!LowMemory() && SecondReady(this)) ShowSecond(this);
        else if (Made(interstitial, "interstitial").IsLoaded()) interstitial->Show();
        else RequestInterstitial();
    });
}

void AdCalls::VideoNetInterstitial() {
    Guarded(this, "VideoNetInterstitial ", true, [this] {
        if (!InterstitialGate()) return;
        // Low memory leaves only the first network. Otherwise only the second is tried, and if it
        // is not ready the call ends without a request to either.
        if (LowMemory()) {
            if (Made(interstitial, "interstitial").IsLoaded()) interstitial->Show();
            else RequestInterstitial();
        } else if (SecondReady(this)) {
            ShowSecond(this);
        }
    });
}

// --- Rewarded videos and the reward dispatch --------------------------------------------

void AdCalls::RewardVideo(const std::string& id) {
    // Stored before anything is shown, because RewardUser takes no argument: whichever network
    // finishes the video, the grant is looked up from this field.
    _reward = id;
    mLastStartedVideo = false;
    mLastGrantedAtOnce = false;
    try {
        if (!IsValidSDK() || CheckCrossPromo) {
            // Where videos are ruled out, the reward is given without one. The flag is set before
            // the grant so that an error thrown inside RewardUser does not also bring up the
            // no-video notice below.
            mLastGrantedAtOnce = true;
            RewardUser();
            return;
        }
        if (Made(rewardedAd, "rewarded video").IsLoaded()) {
            rewardedAd->Show();
            // No reload is needed here: the ad's OnAdClosed handler requests the next one.
            mLastStartedVideo = true;
        } else if (!LowMemory()) {
            SecondAdNetwork* second = Service<SecondAdNetwork>(this);
            if (second && second->IsReady(myPlacementId)) {
                // Set before Show so that a finish callback arriving during the call is already
                // recognised as a rewarded one.
                mIfRewarded = true;
                second->Show(myPlacementId);
                mLastStartedVideo = true;
            }
            // Runs whether or not the second network had a video, since the first network's was
            // not ready in either case.
            CreateAndLoadRewardedAd();
        } else {
            CreateAndLoadRewardedAd();
        }
    } catch (const std::exception& error) {
        Report(this, std::string("RewardVideo ") + error.what());
        Log::Warning(error.what());
    }
    // Reached after a caught error too, so a failure before any video started also shows the
    // notice. An immediate grant has returned already.
    if (mLastStartedVideo) *isadactivated = true;
    else if (!mLastGrantedAtOnce) ShowNoVideoNotice();
}

void AdCalls::ShowNoVideoNotice() {
    Log::Info("No rewarded video is available for \"", _reward, "\"");
    if (AdNotice* notice = Service<AdNotice>(this))
        notice->Show("No video available right now. Try again in a moment.",
                     "لا يوجد فيديو متاح الآن. حاول مرة أخرى بعد قليل.");
}

void AdCalls::OnVideoNetDidFinish(const std::string& placementId, ShowResult result) {
    // Taken before the flag is cleared below. The flag says a rewarded show is pending, and the
    // placement id rules out a finish that belongs to another placement.
    bool rewardedShow = mIfRewarded && placementId == myPlacementId;
    if (result == ShowResult::Failed) Log::Warning("The ad did not finish due to an error.");
    // A rewarded show that ends in any way is over: a skip must not leave the flag for a
    // later interstitial to collect.
    if (rewardedShow) mIfRewarded = false;
    // The flag is already down here, so a repeated finish callback for the same show grants
    // nothing more.
    if (result == ShowResult::Finished && rewardedShow) RewardUser();
}

namespace {

void AddCash(std::int32_t amount) {
    // Exactly one receiver gets the cash, the garage first. With neither present, nothing is
    // added.
    if (UIManager* garage = UIManager::Instance()) {
        garage->UpdateCash(amount);
    } else if (PlayerInventory* profile = PlayerInventory::Instance()) {
        // In a drive there is no garage controller; the cash still reaches the profile.
        profile->UpdateCash(amount);
    }
}

// The payout is the amount in the row; it is never worked out from the digits in the id.
struct CashReward {
    const char* id;
    std::int32_t amount;
};

constexpr CashReward kCashRewards[] = {
    {"CASH 50", 50},     {"CASH 100", 100},   {"CASH 150", 150},   {"CASH 200", 200},
    {"CASH 250", 250},   {"CASH 300", 300},   {"CASH 350", 350},   {"CASH 500", 500},
    {"CASH 750", 750},   {"CASH 1000", 1000}, {"CASH 1200", 1200}, {"CASH 5000", 350},
};

} // namespace

// Turns the stored id into its effect by exact text match, cash table first. An id that matches
// nothing grants nothing. videoAds counts the cash, "2x Coins" and "Last_Car" rewards; the other
// branches leave it alone.
void AdCalls::RewardUser() {
    Log::Debug("Reward granted: ", _reward);
    for (const CashReward& cash : kCashRewards) {
        if (_reward != cash.id) continue;
        ++videoAds;
        AddCash(cash.amount);
        return;
    }
    if (_reward == "2x Coins") {
        ++videoAds;
        if (ScoreManager* score = ScoreManager::instance->Get()) score->actual2x();
    } else if (_reward == "Last_Car") {
        if (PlayerInventory* profile = PlayerInventory::Instance()) profile->BuyCar("Car_10");
        ++videoAds;
    } else if (_reward == UIManager::kCarVideoReward) {
        // This and the branches below act on a controller of the garage or the drive, so the
        // reward takes effect only while that controller exists.
        if (UIManager* garage = UIManager::Instance()) garage->PurchaseWithVideosSuccess();
    } else if (_reward == "Test_Drive") {
        if (UIManager* garage = UIManager::Instance()) garage->testdrive1();
    } else if (_reward == "SaveMe") {
        if (MiniGameController* drive = MiniGameController::Instance()) drive->SecondChanceVideoSuccess();
    } else if (_reward == "DOUBLE CASH") {
        if (MiniGameController* drive = MiniGameController::Instance()) drive->DoubleCoinsSuccess();
    }
}

// --- Loaders ----------------------------------------------------------------------------

void AdCalls::RequestInterstitial() {
    if (!IsValidSDK()) return;
    FirstAdNetwork* first = Service<FirstAdNetwork>(this);
    if (!first) return;
    // Replaces the interstitial held so far, so the policies then ask the new object whether it is
    // loaded.
    interstitial = first->CreateInterstitial(Admob_Interstitial_Android);
    interstitial->LoadAd(AdRequest{});
    interstitial->OnAdFailedToLoad.Subscribe([](const std::string&) {});
    // Closing one interstitial requests the next, which keeps the cycle going without a call from
    // game code. The Ref ends the cycle once the component is gone.
    interstitial->OnAdClosed.Subscribe([self = Ref<AdCalls>(this)] {
        if (AdCalls* ads = self.Get()) ads->RequestInterstitial();
    });
}

void AdCalls::CreateAndLoadRewardedAd() {
    if (!IsValidSDK()) return;
    FirstAdNetwork* first = Service<FirstAdNetwork>(this);
    if (!first) return;
    rewardedAd = first->CreateRewarded(Admob_Rewarded_Android);
    Ref<AdCalls> self(this);
    rewardedAd->OnAdFailedToLoad.Subscribe([](const std::string&) {});
    // The reward hangs on this event alone. Closing the video only loads the next one, so a viewer
    // who leaves before earning it gets nothing.
    rewardedAd->OnUserEarnedReward.Subscribe([self] {
        if (AdCalls* ads = self.Get()) ads->RewardUser();
    });
    rewardedAd->OnAdClosed.Subscribe([self] {
        if (AdCalls* ads = self.Get()) ads->CreateAndLoadRewardedAd();
    });
    // Loading starts after the handlers are attached, so even an immediate result finds them in
    // place.
    rewardedAd->LoadAd(AdRequest{});
}

namespace {

std::shared_ptr<BannerView> MakeBanner(AdCalls& ads, const std::string& unit, AdPosition position) {
    FirstAdNetwork* first = Service<FirstAdNetwork>(&ads);
    if (!first) return nullptr;
    // Only Banner and SmartBanner are ever requested; any other configured type becomes
    // SmartBanner.
    AdSizes size = ads._bannerType == AdSizes::Banner ? AdSizes::Banner : AdSizes::SmartBanner;
    std::shared_ptr<BannerView> banner = first->CreateBanner(unit, size, position);
    banner->LoadAd(AdRequest{});
    return banner;
}

} // namespace

void AdCalls::RequestBanner1() {
    if (!IsValidSDK()) return;
    Log::Debug("Banner Ad 1 Req");
    // MakeBanner returns null without the first network's service, and the view is then null as
    // well.
    bannerView1 = MakeBanner(*this, Admob_Banner_Android1, _bannerPosition1);
}

void AdCalls::RequestBanner2() {
    if (!IsValidSDK()) return;
    Log::Debug("Banner Ad 2 Req");
    bannerView2 = MakeBanner(*this, Admob_Banner_Android2, _bannerPosition2);
}

void AdCalls::RemoveBanner() {
    try {
        if (!IsValidSDK()) return;
        // Either view can be null, for instance the second when TwoBanners is off, so each is
        // checked separately.
        if (bannerView1) bannerView1->Destroy();
        if (bannerView2) bannerView2->Destroy();
    } catch (const std::exception& error) {
        Report(this, error.what());
        Log::Warning(error.what());
    }
}

void AdCalls::RequestNativeAd() {
    if (!IsValidSDK()) return;
    FirstAdNetwork* first = Service<FirstAdNetwork>(this);
    if (!first) return;
    // Held in a member so that the loader outlives this call while its ad is on the way.
    mNativeLoader = first->CreateNativeLoader(Admob_Native_Android);
    mNativeLoader->OnUnifiedNativeAdLoaded.Subscribe([self = Ref<AdCalls>(this)](std::shared_ptr<UnifiedNativeAd> ad) {
        AdCalls* ads = self.Get();
        if (!ads) return;
        Log::Debug("Unified native ad loaded.");
        // The callback only stores the ad and raises the flag; Update does the work on the scene's
        // objects. The ad must be in place before the flag goes up, since Update clears the flag
        // even when it finds no ad.
        ads->nativeAd = std::move(ad);
        ads->mUnifiedNativeAdLoaded = true;
    });
    mNativeLoader->LoadAd(AdRequest{});
}

// --- Cross promotion ----------------------------------------------------------------------

void AdCalls::CloseCrossPromoWindow() {
    if (GameObject* window = CrossAdsParent.Get()) window->SetActive(false);
}

void AdCalls::OpenCrossPromoLink(const std::string& link) {
    // Without a LinkOpener no link opens, but the window still closes and the click is still
    // reported.
    if (LinkOpener* links = Service<LinkOpener>(this)) links->Open(link);
    CloseCrossPromoWindow();
    Report(this, "Cross Promo Ad Clicked");
}

} // namespace vornask
