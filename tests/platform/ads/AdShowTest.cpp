// Full-screen ads on the overlay, pressed through the pointer router as a player does:
// the interstitial's close delay, rewarded videos watched or skipped, the second
// network's show results, shows that fail, game time and sound held and given back,
// the card taking every press and the menu focus, and ads dropped while they show.
#include <gtest/gtest.h>

#include "AdTestKit.h"
#include "platform/audio/AudioListener.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/text/ArabicShaper.h"
#include "support/CaseName.h"
#include "support/WidgetKit.h"

namespace vornask::test {
namespace {

// Loads ads from the two local networks, shows them on the overlay and checks three things at each
// stage: the ordered event log, the widgets on the card, and the game's time scale and volume. A
// test first lets real time pass until an ad is loaded, then calls Show, steps frames or seconds,
// and ends the show with a routed click. The fixture's log is shared by the ad handlers and the
// second network's listener, so one vector compare checks both which events came and their order.
// The waits depend on the times in QuickSimulation, and changing those means changing the numbers
// here.
class AdShowTest : public AdFixture {
protected:
    // Subscribes the log before the load starts, so a failed load would be recorded too. The wait
    // of 1.05 s is just over the simulated load time of 1 s. A successful load writes nothing, so
    // tests start their show with an empty log.
    template <class Ad> std::shared_ptr<Ad> Loaded(std::shared_ptr<Ad> ad, const std::string& name) {
        Watch(*ad, name);
        ad->LoadAd({});
        Seconds(1.05f);
        EXPECT_TRUE(ad->IsLoaded());
        return ad;
    }
    std::shared_ptr<InterstitialAd> Interstitial() { return Loaded(First().CreateInterstitial("unit-i"), "interstitial"); }
    std::shared_ptr<RewardedAd> Rewarded() { return Loaded(First().CreateRewarded("unit-r"), "rewarded"); }
    // Reads the button's own flag, which tells a locked close from one that is merely covered;
    // Click returns false for both.
    bool CloseLive() {
        GameObject* close = At("AdOverlay/Interstitial/Close");
        return close && close->GetComponent<Button>()->interactable;
    }
};

TEST_F(AdShowTest, AnInterstitialClosesOnlyAfterItsDelayShowingTheSecondsLeft) {
    auto ad = Interstitial();
    ad->Show();
    EXPECT_TRUE(Shown("AdOverlay/Interstitial"));
    EXPECT_EQ(TextAt("AdOverlay/Interstitial/Card/Badge/Text"), "Ad");
    EXPECT_EQ(TextAt("AdOverlay/Interstitial/Close/Text"), "Close in 2");
    // The countdown is 2 s and none of it has passed, so the button is on screen but is not a
    // target for the press.
    EXPECT_FALSE(Click("AdOverlay/Interstitial/Close"));
    Seconds(1.0f);
    EXPECT_EQ(TextAt("AdOverlay/Interstitial/Close/Text"), "Close in 1");
    EXPECT_FALSE(Click("AdOverlay/Interstitial/Close"));
    EXPECT_TRUE(log.empty());
    Seconds(1.0f);
    EXPECT_EQ(TextAt("AdOverlay/Interstitial/Close/Text"), "Close");
    EXPECT_TRUE(CloseLive());
    ASSERT_TRUE(Click("AdOverlay/Interstitial/Close"));
    EXPECT_EQ(log, std::vector<std::string>{"interstitial closed"});
    EXPECT_FALSE(Shown("AdOverlay/Interstitial"));
    // A shown ad cannot be used twice: closing leaves it unloaded, and the second Show below must
    // put nothing on the overlay.
    EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is spent";
    ad->Show();
    EXPECT_FALSE(Shown("AdOverlay/Interstitial")) << "a spent ad does not show";
}

struct RewardedCase {
    const char* name;
    float watched; // real seconds before the player closes it
    std::vector<std::string> events;
};

class RewardedWatch : public AdShowTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedWatch, OnlyAVideoPlayedToItsEndEarnsItsReward) {
    auto ad = Rewarded();
    ad->Show();
    EXPECT_EQ(TextAt("AdOverlay/Rewarded/Countdown"), "Reward in 5 s");
    EXPECT_EQ(TextAt("AdOverlay/Rewarded/Close/Text"), "Skip");
    EXPECT_FALSE(Shown("AdOverlay/Rewarded/Earned"));
    // No time passes when watched is 0, so that row closes the ad in the state Show left it in.
    Seconds(GetParam().watched);
    // The limit is the videoLength of 5 s from QuickSimulation. At 5.05 s the earned label
    // replaces the countdown and the button reads Close; at 2.5 s it is still Skip.
    const bool ended = GetParam().watched >= 5.0f;
    EXPECT_EQ(Shown("AdOverlay/Rewarded/Earned"), ended);
    EXPECT_EQ(Shown("AdOverlay/Rewarded/Countdown"), !ended);
    EXPECT_EQ(TextAt("AdOverlay/Rewarded/Close/Text"), ended ? "Close" : "Skip");
    ASSERT_TRUE(Click("AdOverlay/Rewarded/Close"));
    EXPECT_EQ(log, GetParam().events);
    EXPECT_FALSE(Shown("AdOverlay/Rewarded"));
    // Ten seconds is twice the video's length, so a timer left running after a skip would have had
    // time to pay the reward late.
    Seconds(10.0f);
    EXPECT_EQ(log, GetParam().events) << "nothing more after the close";
}

// The two watched rows expect the same events, which shows that waiting on after the end does not
// earn a second reward.
const RewardedCase kRewardedCases[] = {
    {"WatchedToTheEnd", 5.05f, {"rewarded earned", "rewarded closed"}},
    {"WatchedLongAfterTheEnd", 9.0f, {"rewarded earned", "rewarded closed"}},
    {"SkippedHalfway", 2.5f, {"rewarded closed"}},
    {"SkippedAtOnce", 0.0f, {"rewarded closed"}},
};
INSTANTIATE_TEST_SUITE_P(Ads, RewardedWatch, ::testing::ValuesIn(kRewardedCases), CaseName{});

TEST_F(AdShowTest, TheRewardIsEarnedAtTheEndWhileTheCardStillShows) {
    auto ad = Rewarded();
    ad->Show();
    Seconds(3.0f);
    EXPECT_EQ(TextAt("AdOverlay/Rewarded/Countdown"), "Reward in 2 s");
    // Brings the total to 4.95 s, just short of the 5 s end; the next 0.1 s crosses it at 5.05 s.
    Seconds(1.95f);
    EXPECT_TRUE(log.empty());
    Seconds(0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"rewarded earned"});
    EXPECT_TRUE(Shown("AdOverlay/Rewarded")) << "the player closes it";
    // Earning the reward does not end the show, so game time stays held until the close is
    // clicked.
    EXPECT_EQ(E().GetTime().TimeScale(), 0.0f);
}

struct SecondCase {
    const char* name;
    const char* placement;
    // The sign picks the path: a negative value marks rows where no card comes up to be clicked.
    float watched; // real seconds before the close is clicked; < 0: no click
    bool failShows;
    std::vector<std::string> events;
};

class SecondNetworkShow : public AdShowTest, public ::testing::WithParamInterface<SecondCase> {};

TEST_P(SecondNetworkShow, ReportsHowTheShowEnded) {
    const SecondCase& c = GetParam();
    Second().Initialize("game-1", false);
    // Initialization takes 0.5 s and loading 1 s, so at 1.6 s the placements are ready. The
    // listener is added only after this wait, which keeps ready messages from that first load out
    // of the log.
    Seconds(1.6f);
    ListenerLog listener(log);
    Second().AddListener(listener);
    simulation->failShows = c.failShows;
    Second().Show(c.placement);
    EXPECT_TRUE(log.empty()) << "an event inside Show";
    // Show only queues its outcome; the start, error or failure reaches the listener when the next
    // frame runs.
    Frames(1);
    if (c.watched >= 0.0f) {
        Seconds(c.watched);
        // The placement 'video' is shown on the interstitial card and 'rewardedVideo' on the
        // rewarded one. Rows with an unknown placement do not get here, as their watched time is
        // negative.
        const std::string card = std::string(c.placement) == "video" ? "Interstitial" : "Rewarded";
        // An EXPECT rather than an ASSERT, so a failed click still runs on to RemoveListener
        // before the local listener goes out of scope.
        EXPECT_TRUE(Click("AdOverlay/" + card + "/Close"));
    }
    // One frame delivers the finish event but is far shorter than the 1 s load, so a ready message
    // from a new load cannot slip into the log.
    Frames(1);
    EXPECT_EQ(log, c.events);
    EXPECT_EQ(E().GetTime().TimeScale(), 1.0f);
    Second().RemoveListener(listener);
}

// A rewarded video needs 5 s to finish, so 5.1 s gives Finished and 1 s gives Skipped. The
// interstitial counts as Finished once its 2 s close delay is over. Failed shows have no start
// event, and an unknown placement reports its error before the failed finish.
const SecondCase kSecondCases[] = {
    {"RewardedFinished", "rewardedVideo", 5.1f, false, {"start rewardedVideo", "finish rewardedVideo Finished"}},
    {"RewardedSkipped", "rewardedVideo", 1.0f, false, {"start rewardedVideo", "finish rewardedVideo Skipped"}},
    {"InterstitialFinished", "video", 2.1f, false, {"start video", "finish video Finished"}},
    {"ShowsSetToFail", "rewardedVideo", -1.0f, true, {"finish rewardedVideo Failed"}},
    {"UnknownPlacement", "bonusVideo", -1.0f, false,
     {"error Show: no placement 'bonusVideo'", "finish bonusVideo Failed"}},
};
INSTANTIATE_TEST_SUITE_P(Ads, SecondNetworkShow, ::testing::ValuesIn(kSecondCases), CaseName{});

TEST_F(AdShowTest, ASecondNetworkPlacementLoadsAgainAfterItsShow) {
    Second().Initialize("game-1", false);
    Seconds(1.6f);
    ASSERT_TRUE(Second().IsReady("rewardedVideo"));
    Second().Show("rewardedVideo");
    EXPECT_FALSE(Second().IsReady("rewardedVideo")) << "taken by the show";
    Frames(1);
    ASSERT_TRUE(Click("AdOverlay/Rewarded/Close"));
    EXPECT_FALSE(Second().IsReady("rewardedVideo"));
    // The new load starts with the close, not with the show, so it needs its own full second from
    // here.
    Seconds(1.05f);
    EXPECT_TRUE(Second().IsReady("rewardedVideo"));
}

TEST_F(AdShowTest, ShowsSetToFailCloseTheFirstNetworksAdsWithoutRewardFromTheNextPoll) {
    auto interstitial = Interstitial();
    auto rewarded = Rewarded();
    // Set after both loads, because it is the show that must fail here and not the load.
    simulation->failShows = true;
    interstitial->Show();
    rewarded->Show();
    EXPECT_TRUE(log.empty()) << "an event inside Show";
    EXPECT_FALSE(Shown("AdOverlay/Rewarded"));
    EXPECT_EQ(E().GetTime().TimeScale(), 1.0f);
    Frames(1);
    // The failed shows are reported in the order they were asked for, and the rewarded ad has no
    // earned event.
    EXPECT_EQ(log, (std::vector<std::string>{"interstitial closed", "rewarded closed"}));
    EXPECT_FALSE(rewarded->IsLoaded());
}

TEST_F(AdShowTest, AShowWhileAnotherAdCoversTheScreenFails) {
    auto first = Rewarded();
    auto second = Interstitial();
    first->Show();
    second->Show();
    Frames(1);
    // The refused ad still gets its closed event, so a game waiting for that event is not left
    // hanging, while the first ad stays up undisturbed.
    EXPECT_EQ(log, std::vector<std::string>{"interstitial closed"});
    EXPECT_TRUE(Shown("AdOverlay/Rewarded"));
    EXPECT_FALSE(Shown("AdOverlay/Interstitial"));
}

struct PauseCase {
    const char* name;
    float timeScale; // the game's before the show
    float volume;    // 0..1
};

class PauseAndSound : public AdShowTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseAndSound, GameTimeStopsAndSoundIsMutedUntilTheAdCloses) {
    E().GetTime().SetTimeScale(GetParam().timeScale);
    AudioListener::volume = GetParam().volume;
    // Loading counts real seconds. In the row with time scale 0 game time stands still, yet the
    // load still completes.
    auto ad = Rewarded();
    ad->Show();
    const double gameTime = E().GetTime().GameTime();
    Seconds(2.0f);
    EXPECT_EQ(E().GetTime().TimeScale(), 0.0f);
    EXPECT_EQ(*AudioListener::volume, 0.0f);
    EXPECT_EQ(E().GetTime().GameTime(), gameTime) << "the drive must not run on under an ad";
    ASSERT_TRUE(Click("AdOverlay/Rewarded/Close"));
    // Click runs no frame, so the scale and volume must be given back within the close itself.
    EXPECT_FLOAT_EQ(E().GetTime().TimeScale(), GetParam().timeScale);
    EXPECT_FLOAT_EQ(*AudioListener::volume, GetParam().volume);
}

// The last row guards against restoring a fixed 1: a game that was paused and muted before the ad
// must be so after it.
const PauseCase kPauseCases[] = {
    {"Normal", 1.0f, 1.0f},
    {"SlowMotionAndQuiet", 0.1f, 0.4f},
    {"AlreadyPausedAndMuted", 0.0f, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(Ads, PauseAndSound, ::testing::ValuesIn(kPauseCases), CaseName{});

TEST_F(AdShowTest, AScaleTheGameSetsUnderTheAdIsHeldAtZeroAndGivenBack) {
    auto ad = Interstitial();
    ad->Show();
    E().GetTime().SetTimeScale(0.5f); // say a slow-motion end that puts its scale back
    Frames(1);
    EXPECT_EQ(E().GetTime().TimeScale(), 0.0f);
    Seconds(2.0f);
    ASSERT_TRUE(Click("AdOverlay/Interstitial/Close"));
    // What comes back is the latest scale the game asked for, 0.5, and not the 1.0 that was in
    // force when the show began.
    EXPECT_FLOAT_EQ(E().GetTime().TimeScale(), 0.5f);
}

TEST_F(AdShowTest, TheCardTakesEveryPressAndTheMenuFocus) {
    GameObject& menu = WidgetKit::MakeCanvas(E().Scenes().TargetScene(), "Menu", 10);
    int pressed = 0;
    WidgetKit::MakeButton(menu, "Play", "Play", WidgetPlace::At({0, 0}, {400, 120})).AddListener([&] { ++pressed; });
    // This button lies far from the centre, so the press on it tests the backdrop beyond the card.
    WidgetKit::MakeButton(menu, "Corner", "Corner", WidgetPlace::At({-900, -480}, {100, 100})).AddListener([&] { ++pressed; });
    auto input = std::make_shared<Input>();
    FocusNavigator focus(input);

    auto ad = Interstitial();
    ad->Show();
    EXPECT_FALSE(Click("Menu/Play"));
    EXPECT_FALSE(Click("Menu/Corner")) << "the backdrop covers the whole screen";
    EXPECT_FALSE(focus.Submit(E())) << "nothing to focus while the close is locked";
    EXPECT_EQ(focus.Focused(), nullptr);
    Seconds(2.0f);
    // Submit both focuses and presses: the closed event below comes from this call, without a
    // pointer click.
    EXPECT_TRUE(focus.Submit(E())) << "the live close button takes the focus";
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(log, std::vector<std::string>{"interstitial closed"});
    EXPECT_TRUE(Click("Menu/Play"));
    EXPECT_EQ(pressed, 1);
}

TEST_F(AdShowTest, AnAdDroppedWhileItShowsStillGivesTheGameBack) {
    auto ad = Rewarded();
    ad->Show();
    // Releases the test's only reference in mid-show. The overlay must carry on without it, as it
    // still has to give back time and sound.
    ad.reset();
    Seconds(6.0f);
    ASSERT_TRUE(Click("AdOverlay/Rewarded/Close"));
    // The 6 s wait went past the end of the video, yet neither an earned nor a closed event is
    // raised for an ad that has been dropped.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(E().GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(*AudioListener::volume, 1.0f);
}

TEST_F(AdShowTest, AHandlerMayDropItsAdAndShowTheNextOne) {
    std::shared_ptr<RewardedAd> current = Rewarded();
    std::shared_ptr<RewardedAd> next = Rewarded();
    current->OnAdClosed.Subscribe([&] {
        // This drops the last outside reference to the ad whose OnAdClosed is running, so the code
        // raising the event must not touch the ad afterwards unless it keeps it alive.
        current = next; // the old ad goes while its own event runs
        current->Show();
    });
    current->Show();
    ASSERT_TRUE(Click("AdOverlay/Rewarded/Close"));
    EXPECT_TRUE(Shown("AdOverlay/Rewarded")) << "the next ad is up";
    // The second show starts inside the first one's close, so time must be held again when the
    // click returns.
    EXPECT_EQ(E().GetTime().TimeScale(), 0.0f);
    ASSERT_TRUE(Click("AdOverlay/Rewarded/Close"));
    // Back to 1 and not 0: the second show must not take the first one's held scale for the game's
    // own.
    EXPECT_EQ(E().GetTime().TimeScale(), 1.0f);
}

TEST_F(AdShowTest, AnOverlayDestroyedUnderAShowEndsItWithoutRewardAndIsBuiltAgain) {
    auto ad = Rewarded();
    ad->Show();
    E().Destroy(*At("AdOverlay"));
    // Gives the destruction and the show's own check a frame each; the lost overlay then counts as
    // a close without reward.
    Frames(2);
    EXPECT_EQ(log, std::vector<std::string>{"rewarded closed"});
    EXPECT_EQ(E().GetTime().TimeScale(), 1.0f);
    auto again = Rewarded();
    again->Show();
    EXPECT_TRUE(Shown("AdOverlay/Rewarded"));
}

TEST_F(AdShowTest, TheOverlaysWordsAreInArabicWhenThePlayerReadsArabic) {
    arabic = true;
    auto ad = Rewarded();
    ad->Show();
    ArabicShaperOptions options;
    // The expected strings are shaped with the same options as the overlay's, or the diacritics
    // and digits would differ and the compare would fail.
    options.keepDiacritics = true;
    options.easternDigits = true;
    GameObject* countdown = At("AdOverlay/Rewarded/Countdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->GetComponent<Text>()->text, ArabicShaper::Shape("المكافأة بعد 5 ث", options));
    // Shaped text is already in display order and must be flagged so; the English text below has
    // the flag off.
    EXPECT_TRUE(countdown->GetComponent<Text>()->displayOrder);
    EXPECT_EQ(TextAt("AdOverlay/Rewarded/Card/Badge/Text"), ArabicShaper::Shape("إعلان", options));
    // The first show of a new fixture takes the catalogue's entry 0, so its title is the one
    // expected.
    EXPECT_EQ(TextAt("AdOverlay/Rewarded/Card/Title"),
              ArabicShaper::Shape(ads.runtime->Catalogue().At(0).titleArabic, options));
    ASSERT_TRUE(Click("AdOverlay/Rewarded/Close"));
    arabic = false; // chosen again at each show
    auto english = Rewarded();
    english->Show();
    EXPECT_EQ(TextAt("AdOverlay/Rewarded/Countdown"), "Reward in 5 s");
    EXPECT_FALSE(At("AdOverlay/Rewarded/Countdown")->GetComponent<Text>()->displayOrder);
}

} // namespace
} // namespace vornask::test
