// The advertising controller against fake networks whose outcomes the tests decide: the
// device test, the start-up and its switches, the four interstitial policies, rewarded
// videos, the reward table and the second network's callback.
#include <gtest/gtest.h>

#include "flow/FlowFixture.h"
#include "flow/PlayerInventory.h"
#include "platform/ads/AdNotice.h"
#include "platform/core/Engine.h"
#include "platform/render/Texture.h"
#include "platform/services/Analytics.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/LinkOpener.h"
#include "platform/ui/RawImage.h"
#include "rewards/AdCalls.h"
#include "rewards/NativeAd.h"
#include "rewards/cpManager.h"
#include "support/CaseName.h"
#include "support/FakeAdNetworks.h"

namespace vornask::test {
namespace {

// Stands in for the notice service and counts calls instead of displaying anything. The base class
// gets an empty runtime pointer, since the override never needs one.
struct CountingNotice : AdNotice {
    CountingNotice() : AdNotice(std::weak_ptr<AdRuntime>{}) {}
    int shown = 0;
    void Show(const std::string&, const std::string&) override { ++shown; }
};

// Shared set-up for the tests below. SetUp installs the services and fake networks before any
// controller exists; Launch builds the controller and runs one frame; Ready also completes the
// first network's start-up. A test picks the stage it needs and changes the device, switches or
// fakes between the stages.
class AdCallsTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Services& services = E().GetServices();
        device = std::make_shared<DeviceInfo>("1.2", "org.vornask.test");
        // The default device passes the device test and has plenty of memory. A test that wants a
        // refused or low-memory device overrides these values before launching, because the
        // start-up already depends on them.
        device->OverrideOperatingSystem("Linux 6.1.0 (Debian GNU/Linux 12)");
        device->OverrideSystemMemory(8192);
        services.Set<DeviceInfo>(device);
        analytics = std::make_shared<Analytics>(AnalyticsSettings{});
        services.Set<Analytics>(analytics);
        // The notice is made with the fixture object, not here, so its count carries over when a
        // test calls TearDown and SetUp again. The device and analytics are made anew each time.
        services.Set<AdNotice>(notice);
        fakes.Install(E());
        profile = &E().CreateObject("PlayerInventory").AddComponent<PlayerInventory>();
    }

    // Makes the switches (unless `withSwitches` is false) and the controller, and starts them.
    AdCalls& Launch(bool withSwitches = true) {
        if (withSwitches) switches = &E().CreateObject("cpManager").AddComponent<cpManager>();
        ads = &E().CreateObject("AdCalls").AddComponent<AdCalls>();
        // AddComponent does not start the controller yet; the step below does. Identifiers must
        // therefore be set between the two, or the start-up would run without them.
        ads->Admob_Interstitial_Android = "unit/interstitial";
        ads->Admob_Rewarded_Android = "unit/rewarded";
        ads->Admob_Banner_Android1 = "unit/banner1";
        ads->Admob_Banner_Android2 = "unit/banner2";
        ads->VideoNetIdAndroid = "game-id";
        run->Step();
        return *ads;
    }
    // Launch, then the first network's start-up completes.
    AdCalls& Ready(bool withSwitches = true) {
        // The fake network completes only when told to. That leaves a gap after Launch in which a
        // test can still change the switches and banner settings that the completion reads.
        Launch(withSwitches);
        fakes.first->CompleteStartUp();
        return *ads;
    }
    std::int32_t Cash() { return profile->GetCash(); }

    FakeAdNetworks fakes;
    std::shared_ptr<DeviceInfo> device;
    std::shared_ptr<Analytics> analytics;
    std::shared_ptr<CountingNotice> notice = std::make_shared<CountingNotice>();
    // These three point at components that belong to the engine's objects. They go stale when the
    // engine is torn down or the object destroyed, so Launch has to fill in the controller and
    // switches again.
    PlayerInventory* profile = nullptr;
    cpManager* switches = nullptr;
    AdCalls* ads = nullptr;
};

// --- The device test ---------------------------------------------------------------------

struct DeviceCase {
    const char* name;
    const char* os;
    int memory; // MB
    bool valid;
};

// AdCallsTest already brings the test base class, so the parameter comes through
// WithParamInterface rather than TestWithParam, which would bring in a second one.
class DeviceTest : public AdCallsTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceTest, OnlyTheOldDeviceClassIsRefused) {
    device->OverrideOperatingSystem(GetParam().os);
    device->OverrideSystemMemory(GetParam().memory);
    Launch();
    // The total is read after Launch so that events logged during the start-up do not count. The
    // single call below must add exactly one event.
    int before = analytics->Total();
    EXPECT_EQ(AdCalls::IsValidSDK(), GetParam().valid);
    EXPECT_EQ(analytics->Total(), before + 1);
    EXPECT_EQ(analytics->Count(GetParam().valid ? "ValidSDK" : "InValidSDK") > 0, true);
    // A refused device must not even initialize the first network, so the test result acts at
    // start-up and not only when an ad is requested.
    EXPECT_EQ(fakes.first->initializations, GetParam().valid ? 1 : 0);
}

// Refusal needs both the full 8.1.0 text and less than 2048 MB. At 2047 the device is refused and
// at 2048 accepted, while the shorter "Android OS 8.1" passes even with 512 MB and Android 9
// passes with 1000.
INSTANTIATE_TEST_SUITE_P(Devices, DeviceTest,
                         ::testing::Values(DeviceCase{"Refused", "Android OS 8.1.0 / API-27", 2047, false},
                                           DeviceCase{"EnoughMemory", "Android OS 8.1.0 / API-27", 2048, true},
                                           DeviceCase{"ShortText", "Android OS 8.1", 512, true},
                                           DeviceCase{"OtherSystem", "Android OS 9", 1000, true},
                                           DeviceCase{"Desktop", "Linux 6.1.0", 16000, true}),
                         CaseName());

TEST_F(AdCallsTest, ARefusedDeviceGrantsEveryRewardAtOnceWithoutAVideo) {
    device->OverrideOperatingSystem("Android OS 8.1.0");
    device->OverrideSystemMemory(2047);
    Launch();
    std::int32_t before = Cash();
    ads->RewardVideo("CASH 200");
    EXPECT_EQ(Cash(), before + 200);
    EXPECT_TRUE(ads->LastRequestGrantedAtOnce());
    // The reward is paid without any ad, so the shared ad flag must stay down and no notice may
    // appear.
    EXPECT_FALSE(*AdCalls::isadactivated);
    EXPECT_FALSE(fakes.second->initialized);
    EXPECT_EQ(notice->shown, 0);
}

TEST_F(AdCallsTest, LowMemoryKeepsTheSecondNetworkOffAndARewardOnlyStartsALoad) {
    // The override comes before Ready because the second network is left out during start-up, not
    // at the time of a request.
    device->OverrideSystemMemory(1023);
    Ready();
    EXPECT_FALSE(fakes.second->initialized);
    // The start-up has already made one rewarded video, which is not loaded. The request is
    // recognised by one more being made on top of this count.
    std::size_t made = fakes.first->rewarded.size();
    fakes.second->readyPlacement = "rewardedVideo"; // not consulted on low memory
    ads->RewardVideo("CASH 100");
    EXPECT_EQ(fakes.first->rewarded.size(), made + 1);
    EXPECT_TRUE(fakes.second->shown.empty());
    EXPECT_FALSE(ads->LastRequestStartedVideo());
    EXPECT_EQ(notice->shown, 1);
}

// --- Start-up ------------------------------------------------------------------------------

TEST_F(AdCallsTest, TestModeUsesThePublishedTestUnitsAndStartsTheSecondNetworkInTestMode) {
    // Launch is not used here because it fills in its own unit names and then steps. TestAds has
    // to be set before that first frame, as the start-up replaces the units.
    E().CreateObject("cpManager").AddComponent<cpManager>();
    ads = &E().CreateObject("AdCalls").AddComponent<AdCalls>();
    ads->TestAds = true;
    ads->VideoNetIdAndroid = "game-id";
    run->Step();
    fakes.first->CompleteStartUp();
    EXPECT_EQ(ads->Admob_Interstitial_Android, "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(ads->Admob_Rewarded_Android, "ca-app-pub-3940256099942544/5224354917");
    EXPECT_EQ(ads->Admob_Banner_Android2, "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(fakes.first->LastRewarded()->unit, "ca-app-pub-3940256099942544/5224354917");
    EXPECT_TRUE(fakes.second->test);
    EXPECT_EQ(fakes.second->gameId, "game-id");
}

TEST_F(AdCallsTest, ALaterControllerRemovesItselfAndTheFirstStaysTheInstance) {
    AdCalls& first = Launch();
    // The Ref goes null once its object is destroyed, where a plain pointer would dangle, so the
    // check below can ask whether the duplicate is gone.
    Ref<AdCalls> second(&E().CreateObject("AdCalls").AddComponent<AdCalls>());
    run->Step(2);
    EXPECT_EQ(AdCalls::instance->Get(), &first);
    EXPECT_EQ(second.Get(), nullptr); // its object is gone
    EXPECT_EQ(fakes.first->initializations, 1);
    // The duplicate must leave no listener behind: with two registered, one finished show would be
    // reported to two controllers.
    EXPECT_EQ(fakes.second->listeners.size(), 1u);
}

// One row of switch settings with the requests expected from them. The interstitial number only
// matters when the backend flag is set, and it is weighed against the application version, 1.2 in
// this fixture.
struct StartUpCase {
    const char* name;
    bool switches;       // a cpManager exists
    bool backend;        // isAdBackendCall
    float interstitial;  // IntersitialID (the version is 1.2)
    const char* banner;  // getBannerStatus
    bool twoBanners;
    bool preload;        // an interstitial is requested
    int banners;         // banners requested
};

class StartUpTest : public AdCallsTest, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(StartUpTest, TheSwitchesDecideThePreloadAndTheBanners) {
    const StartUpCase& c = GetParam();
    Launch(c.switches);
    // The switches are changed after the first frame but before the network completes, which shows
    // that they are read at completion. The pointer is null in the row without a cpManager.
    if (switches) {
        switches->isAdBackendCall = c.backend;
        switches->IntersitialID = c.interstitial;
        switches->getBannerStatus = c.banner;
    }
    ads->TwoBanners = c.twoBanners;
    fakes.first->CompleteStartUp();
    EXPECT_EQ(fakes.first->rewarded.size(), 1u); // the rewarded video always loads
    EXPECT_EQ(fakes.first->interstitials.size(), c.preload ? 1u : 0u);
    EXPECT_EQ(static_cast<int>(fakes.first->banners.size()), c.banners);
}

// With the backend flag off, the preload and both banners go ahead whatever the other switches
// say. With it on, 1.3 is above version 1.2 and preloads, while 1.2 and 0 do not. The banner text
// must match exactly: "True" and "true" are accepted, but "TRUE" and "true" followed by a line
// break give no banner.
INSTANTIATE_TEST_SUITE_P(
    Switches, StartUpTest,
    ::testing::Values(StartUpCase{"NoSwitches", false, false, 0, "", true, false, 0},
                      StartUpCase{"SwitchesIgnored", true, false, 0, "", true, true, 2},
                      StartUpCase{"RemoteAboveVersion", true, true, 1.3f, "", false, true, 0},
                      StartUpCase{"RemoteEqualsVersion", true, true, 1.2f, "", false, false, 0},
                      StartUpCase{"BannerTrueBoth", true, true, 0, "True", true, false, 2},
                      StartUpCase{"BannerLowerTrueOne", true, true, 0, "true", false, false, 1},
                      StartUpCase{"BannerUpperCaseNone", true, true, 0, "TRUE", true, false, 0},
                      StartUpCase{"BannerLineBreakNone", true, true, 0, "true\n", true, false, 0}),
    CaseName());

TEST_F(AdCallsTest, BannersTakeTheSizeAndPositionsAndRemoveBannerDestroysBoth) {
    Launch();
    // Size, positions and the two-banner choice may still be set after Launch, since the banners
    // are only made when the start-up completes.
    ads->_bannerType = AdSizes::SmartBanner;
    ads->_bannerPosition1 = AdPosition::TopLeft;
    ads->_bannerPosition2 = AdPosition::BottomRight;
    ads->TwoBanners = true;
    fakes.first->CompleteStartUp();
    ASSERT_EQ(fakes.first->banners.size(), 2u);
    EXPECT_EQ(fakes.first->banners[0]->unit, "unit/banner1");
    EXPECT_EQ(fakes.first->banners[0]->size, AdSizes::SmartBanner);
    EXPECT_EQ(fakes.first->banners[0]->position, AdPosition::TopLeft);
    EXPECT_EQ(fakes.first->banners[1]->position, AdPosition::BottomRight);
    ads->RemoveBanner();
    EXPECT_TRUE(fakes.first->banners[0]->destroyed);
    EXPECT_TRUE(fakes.first->banners[1]->destroyed);
}

// --- Interstitial policies -----------------------------------------------------------------

enum class Action { Nothing, ShowA, RequestA, ShowV, RequestAShowV };

// One row of the policy table. The letter A stands for the first network's interstitial and V for
// the second network's default placement; the two flags say which of them could be shown when the
// policy runs.
struct PolicyCase {
    const char* name;
    void (*policy)(AdCalls&);
    bool lowMemory;
    bool aLoaded;
    bool vReady;
    Action action;
};

class PolicyTest : public AdCallsTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(PolicyTest, ThePolicyTableIsFollowed) {
    const PolicyCase& c = GetParam();
    // Memory must be lowered before Ready, because the start-up decides whether the second network
    // is used at all.
    if (c.lowMemory) device->OverrideSystemMemory(1000);
    Ready();
    // This is the interstitial preloaded at start-up. The pointer is kept so that a show is
    // counted on it, while a new request appears as an extra entry in the list.
    FakeInterstitial* a = fakes.first->LastInterstitial();
    ASSERT_NE(a, nullptr);
    a->loaded = c.aLoaded;
    fakes.second->defaultReady = c.vReady;
    std::size_t made = fakes.first->interstitials.size();

    c.policy(*ads);

    bool requested = fakes.first->interstitials.size() == made + 1;
    bool shownV = !fakes.second->shown.empty();
    // Each branch checks the expected action and also that the others did not happen, so a policy
    // that shows one ad and needlessly requests another fails.
    switch (c.action) {
    case Action::Nothing: EXPECT_FALSE(requested || shownV || a->shows > 0); break;
    case Action::ShowA: EXPECT_TRUE(a->shows == 1 && !requested && !shownV); break;
    case Action::RequestA: EXPECT_TRUE(requested && a->shows == 0 && !shownV); break;
    case Action::ShowV: EXPECT_TRUE(shownV && !requested && a->shows == 0); break;
    case Action::RequestAShowV: EXPECT_TRUE(requested && shownV && a->shows == 0); break;
    }
    if (shownV) {
        EXPECT_EQ(fakes.second->shown[0], SecondAdNetwork::kDefaultPlacement);
    }
}

// These wrappers give the four methods the plain function type that the table's policy column
// holds.
void CallAdmob(AdCalls& a) { a.CallAdmob(); }
void AdmobVideoNet(AdCalls& a) { a.Admob_VideoNet(); }
void VideoNetAdmob(AdCalls& a) { a.VideoNet_Admob(); }
void VideoNetOnly(AdCalls& a) { a.VideoNetInterstitial(); }
// CallAdmob ignores the second network even when it is ready. Admob_VideoNet tries A first and
// VideoNet_Admob tries V first, each falling back to the other. VideoNetInterstitial has no such
// fallback: with V not ready it does nothing, even though A is loaded. In the low-memory rows V is
// passed over, and the outcome depends only on whether A is loaded.
INSTANTIATE_TEST_SUITE_P(
    Policies, PolicyTest,
    ::testing::Values(PolicyCase{"CallAdmobLoaded", &CallAdmob, false, true, true, Action::ShowA},
                      PolicyCase{"CallAdmobNotLoaded", &CallAdmob, false, false, true, Action::RequestA},
                      PolicyCase{"AVLowLoaded", &AdmobVideoNet, true, true, true, Action::ShowA},
                      PolicyCase{"AVLowNotLoaded", &AdmobVideoNet, true, false, true, Action::RequestA},
                      PolicyCase{"AVLoaded", &AdmobVideoNet, false, true, true, Action::ShowA},
                      PolicyCase{"AVVReady", &AdmobVideoNet, false, false, true, Action::RequestAShowV},
                      PolicyCase{"AVNeither", &AdmobVideoNet, false, false, false, Action::RequestA},
                      PolicyCase{"VALowLoaded", &VideoNetAdmob, true, true, true, Action::ShowA},
                      PolicyCase{"VALowNotLoaded", &VideoNetAdmob, true, false, true, Action::RequestA},
                      PolicyCase{"VAVReady", &VideoNetAdmob, false, true, true, Action::ShowV},
                      PolicyCase{"VAALoaded", &VideoNetAdmob, false, true, false, Action::ShowA},
                      PolicyCase{"VANeither", &VideoNetAdmob, false, false, false, Action::RequestA},
                      PolicyCase{"VILowLoaded", &VideoNetOnly, true, true, true, Action::ShowA},
                      PolicyCase{"VILowNotLoaded", &VideoNetOnly, true, false, false, Action::RequestA},
                      PolicyCase{"VIVReady", &VideoNetOnly, false, true, true, Action::ShowV},
                      PolicyCase{"VINeither", &VideoNetOnly, false, true, false, Action::Nothing}),
    CaseName());

TEST_F(AdCallsTest, TheSharedGateStopsEveryPolicy) {
    struct Gate {
        const char* why;
        std::function<void()> close;
    };
    // The lambdas capture the fixture rather than the components, so they pick up the switches and
    // controller that the loop creates afresh for each gate.
    const Gate gates[] = {
        {"remote number equals the version", [this] { switches->isAdBackendCall = true; switches->IntersitialID = 1.2f; }},
        {"cross promotion", [this] { ads->CheckCrossPromo = true; }},
        {"no switches", [this] { E().Destroy(switches->GetGameObject()); run->Step(); }},
    };
    for (const Gate& gate : gates) {
        SCOPED_TRACE(gate.why);
        // Each gate needs a clean engine, because closing one cannot be undone, least of all
        // destroying the switches. The first pass tears down what the framework set up, and the
        // framework tears down what the last pass leaves.
        TearDown();
        SetUp();
        Ready();
        FakeInterstitial* a = fakes.first->LastInterstitial();
        // Both networks are given something to show, so silence from the policies can only come
        // from the gate.
        a->loaded = true;
        fakes.second->defaultReady = true;
        // The gate closes after Ready. An equal version number set earlier would have stopped the
        // preload, and there would be no interstitial to watch.
        gate.close();
        std::size_t made = fakes.first->interstitials.size();
        ads->CallAdmob();
        ads->Admob_VideoNet();
        ads->VideoNet_Admob();
        ads->VideoNetInterstitial();
        EXPECT_EQ(a->shows, 0);
        EXPECT_EQ(fakes.first->interstitials.size(), made);
        EXPECT_TRUE(fakes.second->shown.empty());
    }
}

TEST_F(AdCallsTest, APolicyBeforeTheStartUpCompletesReportsItsErrorAndDoesNothing) {
    Launch(); // the first network never completes: no interstitial exists
    ads->CallAdmob();
    ads->Admob_VideoNet();
    ads->VideoNetInterstitial(); // the second network is not ready: nothing is touched
    // The error text begins with the name of the policy that met it. The third call adds no error,
    // since it finds the second network not ready and has no first-network interstitial to
    // consult.
    EXPECT_EQ(analytics->Count("CallAdmob no interstitial has been created yet"), 1);
    EXPECT_EQ(analytics->Count("Admob_VideoNet no interstitial has been created yet"), 1);
    EXPECT_TRUE(fakes.first->interstitials.empty());
}

TEST_F(AdCallsTest, ClosingAnInterstitialRequestsTheNext) {
    Ready();
    FakeInterstitial* a = fakes.first->LastInterstitial();
    a->loaded = true;
    ads->Admob_VideoNet();
    a->Close();
    EXPECT_EQ(fakes.first->interstitials.size(), 2u);
    // Making the next interstitial is not enough; it must also have been told to load, and only
    // once.
    EXPECT_EQ(fakes.first->LastInterstitial()->loads, 1);
}

// --- Rewarded videos -----------------------------------------------------------------------

TEST_F(AdCallsTest, AWatchedFirstNetworkVideoGrantsItsRewardOnceAndLoadsTheNext) {
    Ready();
    FakeRewarded* video = fakes.first->LastRewarded();
    video->loaded = true;
    std::int32_t before = Cash();
    ads->RewardVideo("CASH 250");
    EXPECT_TRUE(ads->LastRequestStartedVideo());
    EXPECT_TRUE(*AdCalls::isadactivated);
    EXPECT_EQ(video->shows, 1);
    // Showing the video and paying for it are separate steps, and the payment waits for the
    // network's report.
    EXPECT_EQ(Cash(), before); // nothing until the video has been watched
    video->Finish();
    EXPECT_EQ(Cash(), before + 250);
    EXPECT_EQ(ads->videoAds, 1);
    // One video came from the start-up and the other was requested after this one was watched, so
    // the next request can find an ad.
    EXPECT_EQ(fakes.first->rewarded.size(), 2u);
}

TEST_F(AdCallsTest, ASkippedVideoGrantsNothing) {
    Ready();
    FakeRewarded* video = fakes.first->LastRewarded();
    video->loaded = true;
    std::int32_t before = Cash();
    ads->RewardVideo("CASH 250");
    video->Skip();
    EXPECT_EQ(Cash(), before);
    EXPECT_EQ(ads->videoAds, 0);
}

TEST_F(AdCallsTest, TheSecondNetworkStandsInAndOnlyItsFinishedRewardedShowPays) {
    Ready();
    fakes.second->readyPlacement = "rewardedVideo";
    std::int32_t before = Cash();
    ads->RewardVideo("CASH 500");
    ASSERT_EQ(fakes.second->shown, std::vector<std::string>{"rewardedVideo"});
    EXPECT_TRUE(ads->LastRequestStartedVideo());
    // The first network's video was not loaded, so the request falls through to the second network
    // and still tops up the first.
    EXPECT_EQ(fakes.first->rewarded.size(), 2u); // a new first-network video loads as well

    // A finish for the default placement belongs to an interstitial. It must neither pay nor use
    // up the pending reward, which the next call still collects.
    fakes.second->Finish(SecondAdNetwork::kDefaultPlacement, ShowResult::Finished); // an interstitial
    EXPECT_EQ(Cash(), before);
    fakes.second->Finish("rewardedVideo", ShowResult::Finished);
    EXPECT_EQ(Cash(), before + 500);
    // The first matching finish ends the pending show, so a repeated callback pays nothing: the
    // balance stays at 500 above the start, not 1000.
    fakes.second->Finish("rewardedVideo", ShowResult::Finished); // no show is under way any more
    EXPECT_EQ(Cash(), before + 500);
}

TEST_F(AdCallsTest, ASkippedOrFailedSecondNetworkShowLeavesNothingForALaterFinishToCollect) {
    for (ShowResult ending : {ShowResult::Skipped, ShowResult::Failed}) {
        TearDown();
        SetUp();
        Ready();
        fakes.second->readyPlacement = "rewardedVideo";
        std::int32_t before = Cash();
        ads->RewardVideo("CASH 500");
        fakes.second->Finish("rewardedVideo", ending);
        // The late finish is the real check. If the skipped or failed show had left its reward
        // pending, this call would pay 500 for it.
        fakes.second->Finish("rewardedVideo", ShowResult::Finished);
        EXPECT_EQ(Cash(), before) << static_cast<int>(ending);
    }
}

TEST_F(AdCallsTest, NothingToShowStartsNoVideoShowsTheNoticeAndKeepsTheFlagDown) {
    Ready();
    ads->RewardVideo("CASH 100");
    EXPECT_FALSE(ads->LastRequestStartedVideo());
    EXPECT_FALSE(ads->LastRequestGrantedAtOnce());
    EXPECT_FALSE(*AdCalls::isadactivated);
    EXPECT_EQ(notice->shown, 1);
}

TEST_F(AdCallsTest, ARequestBeforeTheStartUpIsCaughtAndReported) {
    Launch();
    ads->RewardVideo("CASH 100");
    // The missing video is turned into an analytics event instead of an exception reaching the
    // caller, and the player still sees the notice.
    EXPECT_EQ(analytics->Count("RewardVideo no rewarded video has been created yet"), 1);
    EXPECT_EQ(notice->shown, 1);
}

TEST_F(AdCallsTest, TheLatestRequestIsTheRewardThatArrives) {
    Ready();
    FakeRewarded* video = fakes.first->LastRewarded();
    video->loaded = true;
    std::int32_t before = Cash();
    ads->RewardVideo("CASH 100");
    // The second request replaces the stored reward instead of queuing behind it, so one finished
    // video pays 750, not 100 or 850.
    ads->RewardVideo("CASH 750");
    video->Finish();
    EXPECT_EQ(Cash(), before + 750);
}

TEST_F(AdCallsTest, CrossPromotionGrantsAtOnce) {
    Ready();
    // The same flag that stops the interstitial policies makes a reward request pay straight away,
    // with no video loaded on either network.
    ads->CheckCrossPromo = true;
    std::int32_t before = Cash();
    ads->RewardVideo("CASH 50");
    EXPECT_EQ(Cash(), before + 50);
    EXPECT_TRUE(ads->LastRequestGrantedAtOnce());
}

// --- The reward table ------------------------------------------------------------------------

struct RewardCase {
    const char* name;
    const char* id;
    std::int32_t cash; // added to the profile
    std::int32_t counted;
};

class RewardTableTest : public AdCallsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTableTest, EachIdentifierGrantsWhatTheTableSays) {
    Launch();
    std::int32_t before = Cash();
    // The identifier is set directly and RewardUser called by hand, so the table is tested without
    // a video and Launch is enough.
    ads->_reward = GetParam().id;
    ads->RewardUser();
    EXPECT_EQ(Cash() - before, GetParam().cash);
    EXPECT_EQ(ads->videoAds, GetParam().counted);
}

// Identifiers are matched as whole, case-sensitive texts, and the amount is not parsed from them:
// "CASH 42" and "cash 50" pay nothing and are not counted. Cash and counting are separate results,
// as "2x Coins" counts a video without adding cash here.
INSTANTIATE_TEST_SUITE_P(Rewards, RewardTableTest,
                         ::testing::Values(RewardCase{"Cash50", "CASH 50", 50, 1}, RewardCase{"Cash150", "CASH 150", 150, 1},
                                           RewardCase{"Cash350", "CASH 350", 350, 1},
                                           RewardCase{"Cash1200", "CASH 1200", 1200, 1},
                                           RewardCase{"Cash5000PaysThreeFifty", "CASH 5000", 350, 1},
                                           RewardCase{"TwoXCoinsCountsWithoutADrive", "2x Coins", 0, 1},
                                           RewardCase{"TestDriveIsNotCounted", "Test_Drive", 0, 0},
                                           RewardCase{"SaveMeOutsideADrive", "SaveMe", 0, 0},
                                           RewardCase{"CaseMatters", "cash 50", 0, 0},
                                           RewardCase{"Unknown", "CASH 42", 0, 0}),
                         CaseName());

TEST_F(AdCallsTest, TheLastCarRewardBuysTheTenthCarAndCountsIt) {
    Launch();
    // The profile must start without the car, or the check after the reward would prove nothing.
    // The "(Clone)" ending is part of the key that the profile looks up.
    ASSERT_FALSE(profile->IsCarBought("Car_10(Clone)"));
    ads->_reward = "Last_Car";
    ads->RewardUser();
    EXPECT_TRUE(profile->IsCarBought("Car_10(Clone)"));
    EXPECT_EQ(ads->videoAds, 1);
}

// --- Native ad and cross promotion -------------------------------------------------------------

TEST_F(AdCallsTest, ALoadedNativeAdIsShownOnTheSlotInTheNextFrame) {
    Ready();
    GameObject& slot = E().CreateObject("NativeSlot");
    // The image starts fully transparent and the label hidden, so that the change to the default
    // colour and the label's appearance can both be seen.
    slot.AddComponent<RawImage>().color = Color{0, 0, 0, 0};
    GameObject& label = slot.CreateChild("AdsText");
    label.SetActive(false);
    slot.AddComponent<NativeAd>().AdsText = Ref<GameObject>(&label);
    run->Step(); // the slot starts and asks for an ad
    ASSERT_EQ(fakes.first->nativeLoaders.size(), 1u);
    // The slot has registered itself with the controller, which is how the loaded ad finds its
    // image.
    EXPECT_EQ(ads->RawImg.Get(), &slot);

    auto ad = std::make_shared<FakeNativeAd>();
    ad->icon = Texture::Solid({1, 0, 0, 1});
    fakes.first->nativeLoaders[0]->OnUnifiedNativeAdLoaded.Emit(ad);
    EXPECT_FALSE(label.ActiveSelf()); // the handler only stores the ad
    run->Step();
    EXPECT_EQ(slot.GetComponent<RawImage>()->texture, ad->icon);
    EXPECT_EQ(slot.GetComponent<RawImage>()->color, Color{});
    EXPECT_TRUE(label.ActiveSelf());
    // Exactly one registration is expected, and it must name the slot object itself.
    EXPECT_EQ(ad->registered, std::vector<GameObject*>{&slot});
}

TEST_F(AdCallsTest, TheCrossPromotionLinkOpensClosesTheWindowAndIsReported) {
    Launch();
    GameObject& window = E().CreateObject("CrossPromo");
    ads->CrossAdsParent = Ref<GameObject>(&window);
    ads->OpenCrossPromoLink("https://example.org/game");
    // The window is only deactivated, not destroyed, so the reference to it stays valid.
    EXPECT_FALSE(window.ActiveSelf());
    EXPECT_EQ(E().GetServices().Get<LinkOpener>()->LastOpened(), "https://example.org/game");
    EXPECT_EQ(analytics->Count("Cross Promo Ad Clicked"), 1);
}

} // namespace
} // namespace vornask::test
