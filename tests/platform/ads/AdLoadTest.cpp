// Loads and start-up of the local ad networks: outcomes after the load latency at the
// fill rate, never inside the call; the same seed repeating a run; both networks'
// start-ups completing later from a frame poll; the second network's placements loading
// after it starts; ads dropped while they load.
#include <algorithm>
#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "AdTestKit.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

enum class AdKind { Interstitial, Rewarded, Banner, Native };

// One load request and its expected answer. A null event means that the log must stay empty, so
// success can then be seen only through the function that Load returns.
struct LoadCase {
    const char* name;
    AdKind kind;
    float fillRate;
    const char* unitId;
    bool succeeds;
    const char* event; // what the ad raises once the load has answered (interstitials and
                       // rewarded videos raise nothing when they load)
};

class LoadOutcome : public AdFixture, public ::testing::WithParamInterface<LoadCase> {
protected:
    // Starts a load of the case's kind; `loaded` tells whether it succeeded so far.
    std::function<bool()> Load(const LoadCase& c) {
        // Each branch subscribes before it calls LoadAd, so an event raised inside the call would
        // reach the log and fail the test. The returned function is asked again later and reports
        // the state at that moment.
        switch (c.kind) {
        case AdKind::Interstitial: {
            auto ad = First().CreateInterstitial(c.unitId);
            Watch(*ad, "ad");
            ad->LoadAd({});
            held = ad;
            return [ad] { return ad->IsLoaded(); };
        }
        case AdKind::Rewarded: {
            auto ad = First().CreateRewarded(c.unitId);
            Watch(*ad, "ad");
            ad->LoadAd({});
            held = ad;
            return [ad] { return ad->IsLoaded(); };
        }
        case AdKind::Banner: {
            auto banner = First().CreateBanner(c.unitId, AdSizes::Banner, AdPosition::Bottom);
            banner->OnAdLoaded.Subscribe([this] { log.push_back("ad loaded"); });
            banner->OnAdFailedToLoad.Subscribe([this](const std::string& m) { log.push_back("ad failed: " + m); });
            banner->LoadAd({});
            held = banner;
            return [banner] { return banner->IsShown(); };
        }
        case AdKind::Native: {
            auto loader = First().CreateNativeLoader(c.unitId);
            // The loader is not asked for its state here, so the event's outcome is kept in a
            // flag. It is shared because both the handler and the returned function use it after
            // Load has returned, when a plain local would be gone.
            auto got = std::make_shared<bool>(false);
            loader->OnUnifiedNativeAdLoaded.Subscribe([this, got](std::shared_ptr<UnifiedNativeAd> ad) {
                *got = ad != nullptr;
                log.push_back("ad loaded");
            });
            loader->OnAdFailedToLoad.Subscribe([this](const std::string& m) { log.push_back("ad failed: " + m); });
            loader->LoadAd({});
            // For this kind the member is what keeps the loader alive, as the returned function
            // holds only the flag. Without it the loader would be dropped at the end of the branch
            // and the load would go unanswered.
            held = loader;
            return [got] { return *got; };
        }
        }
        return [] { return false; };
    }
    // Holds whichever ad the case made, with its type erased; shared_ptr<void> still destroys the
    // object through its real type.
    std::shared_ptr<void> held;
};

TEST_P(LoadOutcome, AnswersAfterTheLatencyAndNeverInsideTheCall) {
    const LoadCase& c = GetParam();
    // Set before the load starts, so the case's fill rate and the 1 s latency apply to it.
    simulation->fillRate = c.fillRate;
    simulation->loadLatency = 1.0f;
    std::function<bool()> loaded = Load(c);
    EXPECT_TRUE(log.empty()) << "an event inside LoadAd";
    const bool missingUnit = std::string(c.unitId).empty();
    if (!missingUnit) {
        // Samples at 0.95 s and 1.05 s bracket the latency of 1 s.
        Seconds(0.95f);
        EXPECT_TRUE(log.empty()) << "answered before the latency";
        EXPECT_FALSE(loaded());
        Seconds(0.1f);
    } else {
        Frames(1); // a bad request is refused at once, but from the poll
    }
    EXPECT_EQ(loaded(), c.succeeds);
    EXPECT_EQ(log, c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
    // Three more seconds would bring out a repeated or late second answer, which the check just
    // after the first one could miss.
    Seconds(3.0f);
    EXPECT_EQ(log.size(), c.event ? 1u : 0u) << "one answer per load";
}

// Fill rates of 1 and 0 settle the outcome whatever the seed, so the rows need no luck. The row
// without a unit keeps the rate at 1 to show that the empty identifier alone makes it fail.
const LoadCase kLoadCases[] = {
    {"InterstitialFilled", AdKind::Interstitial, 1.0f, "unit-i", true, nullptr},
    {"InterstitialNoFill", AdKind::Interstitial, 0.0f, "unit-i", false, "ad failed: No fill"},
    {"InterstitialWithoutUnit", AdKind::Interstitial, 1.0f, "", false,
     "ad failed: Invalid request: the ad unit identifier is empty"},
    {"RewardedFilled", AdKind::Rewarded, 1.0f, "unit-r", true, nullptr},
    {"RewardedNoFill", AdKind::Rewarded, 0.0f, "unit-r", false, "ad failed: No fill"},
    {"BannerFilled", AdKind::Banner, 1.0f, "unit-b", true, "ad loaded"},
    {"BannerNoFill", AdKind::Banner, 0.0f, "unit-b", false, "ad failed: No fill"},
    {"NativeFilled", AdKind::Native, 1.0f, "unit-n", true, "ad loaded"},
    {"NativeNoFill", AdKind::Native, 0.0f, "unit-n", false, "ad failed: No fill"},
};
INSTANTIATE_TEST_SUITE_P(Ads, LoadOutcome, ::testing::ValuesIn(kLoadCases), CaseName{});

// Outcomes of `loads` interstitial loads made one after another in a fresh run.
std::vector<bool> Outcomes(float fillRate, std::uint32_t seed, int loads) {
    // Each call gets its own engine and its own copy of the simulation, so no random state or
    // setting carries over from an earlier call.
    TestEngine run;
    auto simulation = std::make_shared<AdSimulation>(QuickSimulation());
    simulation->fillRate = fillRate;
    simulation->seed = seed;
    LocalAdNetworks::Installed ads = LocalAdNetworks::Install(run.Get(), simulation, HouseAdCatalogue::BuiltIn(), {});
    std::vector<bool> outcomes;
    for (int i = 0; i < loads; ++i) {
        auto ad = ads.first->CreateInterstitial("unit");
        ad->LoadAd({});
        // Waits for each answer before the next load starts, so the loads stay in a fixed order
        // and index i is the outcome of load i.
        run.StepSeconds(1.05f);
        outcomes.push_back(ad->IsLoaded());
    }
    return outcomes;
}

TEST(AdFill, TheSameSeedRepeatsARunAndTheRateHolds) {
    // 48 loads at a rate of 0.5 should fill about 24 times, and 12 to 36 leaves a wide margin
    // around that. At 0.9 about 43 are expected, so more than 36 is asked for. The seeds are
    // fixed, so these counts do not vary from one run to the next.
    const std::vector<bool> first = Outcomes(0.5f, 7, 48);
    EXPECT_EQ(Outcomes(0.5f, 7, 48), first);
    EXPECT_NE(Outcomes(0.5f, 8, 48), first) << "another seed, another run";
    const auto filled = std::count(first.begin(), first.end(), true);
    EXPECT_GT(filled, 12);
    EXPECT_LT(filled, 36);
    const std::vector<bool> mostly = Outcomes(0.9f, 7, 48);
    EXPECT_GT(std::count(mostly.begin(), mostly.end(), true), 36);
}

class AdStartTest : public AdFixture {};

TEST_F(AdStartTest, TheFirstNetworkCompletesFromALaterPollAfterItsLatency) {
    int completions = 0;
    First().Initialize([&] { ++completions; });
    First().Initialize([&] { ++completions; }); // while starting: the same start answers both
    EXPECT_EQ(completions, 0) << "completed inside Initialize";
    EXPECT_FALSE(First().IsInitialized());
    // The checks at 0.45 s and 0.55 s bracket the start-up latency.
    Seconds(0.45f);
    EXPECT_EQ(completions, 0);
    Seconds(0.1f);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(First().IsInitialized());

    First().Initialize([&] { ++completions; }); // already up: still not inside the call
    EXPECT_EQ(completions, 2);
    Frames(1);
    // Exactly one more: the new callback ran and the first two were not called again.
    EXPECT_EQ(completions, 3);
}

TEST_F(AdStartTest, TheSecondNetworkStartsThenLoadsItsPlacementsAndTellsTheListener) {
    ListenerLog listener(log);
    Second().AddListener(listener);
    Second().Initialize("game-1", true);
    EXPECT_FALSE(Second().IsInitialized());
    EXPECT_TRUE(Second().IsTestMode());
    // The start-up is over at 0.55 s but its placements are not ready, because their loads begin
    // only once the network is up. After another 1.0 s, 1.55 s in all, both the start and a full
    // load fit.
    Seconds(0.55f);
    EXPECT_TRUE(Second().IsInitialized());
    EXPECT_FALSE(Second().IsReady());
    EXPECT_TRUE(log.empty());
    Seconds(1.0f);
    EXPECT_TRUE(Second().IsReady());
    EXPECT_TRUE(Second().IsReady("rewardedVideo"));
    EXPECT_FALSE(Second().IsReady("noSuchPlacement"));
    // Compares the whole log, so the order of the two placements and the absence of repeats are
    // checked as well.
    EXPECT_EQ(log, (std::vector<std::string>{"ready video", "ready rewardedVideo"}));
    // The listener is a local that goes away before the fixture's networks do, so it has to be
    // taken off the list first.
    Second().RemoveListener(listener);
}

TEST_F(AdStartTest, ASecondNetworkWithoutFillTriesAgain) {
    simulation->fillRate = 0.0f;
    Second().Initialize("game-1", false);
    // Long enough for the start and a first round of loads, which must fail at a fill rate of 0.
    Seconds(2.0f);
    EXPECT_FALSE(Second().IsReady("rewardedVideo"));
    // The simulation is shared with the running networks, so the new rate reaches the next attempt
    // without a restart.
    simulation->fillRate = 1.0f;
    // Covers a full retry pause and one load after it, even if the pause had only just begun.
    Seconds(LocalSecondNetwork::kRetrySeconds + 1.1f);
    EXPECT_TRUE(Second().IsReady("rewardedVideo"));
}

TEST_F(AdStartTest, AStartWithoutAGameIdentifierIsAnError) {
    ListenerLog listener(log);
    Second().AddListener(listener);
    Second().Initialize("", false);
    EXPECT_TRUE(log.empty());
    Seconds(2.0f);
    EXPECT_FALSE(Second().IsInitialized());
    // The two seconds would be enough for a normal start, so this shows a single error and no
    // ready events after it.
    EXPECT_EQ(log, (std::vector<std::string>{"error Initialize: the game identifier is empty"}));
    Second().RemoveListener(listener);
}

TEST_F(AdStartTest, AdsDroppedWhileTheyLoadHearNothingAndBreakNothing) {
    // Declared outside the block because the handlers refer to it, and a late event must still
    // have a counter to raise.
    int events = 0;
    {
        auto interstitial = First().CreateInterstitial("unit");
        auto rewarded = First().CreateRewarded("unit");
        auto banner = First().CreateBanner("unit", AdSizes::Banner, AdPosition::Top);
        auto loader = First().CreateNativeLoader("unit");
        interstitial->OnAdClosed.Subscribe([&] { ++events; });
        rewarded->OnAdFailedToLoad.Subscribe([&](const std::string&) { ++events; });
        banner->OnAdLoaded.Subscribe([&] { ++events; });
        loader->OnUnifiedNativeAdLoaded.Subscribe([&](std::shared_ptr<UnifiedNativeAd>) { ++events; });
        interstitial->LoadAd({});
        rewarded->LoadAd({});
        banner->LoadAd({});
        loader->LoadAd({});
        // Stops partway through the loads, so all four ads are dropped at the end of the block
        // with a request still open.
        Seconds(0.5f);
    }
    // Runs well past the moment the answers were due; a pending load that still used its dropped
    // ad would show up here.
    Seconds(2.0f);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(At("AdOverlay/Banner1"), nullptr) << "a dropped banner leaves no strip";
}

} // namespace
} // namespace vornask::test
