// The hourly panel: the free bonus of 50 and its hour, and the chain of five video
// buttons with the 29-second countdown; claims that count and claims that do not.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "RewardPanelFixture.h"
#include "flow/PlayerInventory.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "rewards/AdCalls.h"
#include "rewards/DateText.h"
#include "rewards/NoticeShake.h"
#include "rewards/daily_reward.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

using namespace std::chrono_literals;

class DailyRewardTest : public RewardPanelFixture {};

// --- The free bonus ---------------------------------------------------------------------

struct BonusCase {
    const char* name;
    std::optional<Clock::Duration> collectedAgo; // none: never collected
    bool collectable;
    const char* wait; // the minutes label, or null when hidden
};

class FreeBonusOpens : public DailyRewardTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(FreeBonusOpens, TheButtonOpensAfterAnHour) {
    const BonusCase& c = GetParam();
    if (c.collectedAgo) StoreDate(daily_reward::kKey, Now() - *c.collectedAgo);
    OpenHourly();
    EXPECT_EQ(Free().interactable, c.collectable);
    EXPECT_EQ(FreeWait().ActiveSelf(), c.wait != nullptr);
    if (c.wait) {
        EXPECT_EQ(FreeWaitText(), c.wait);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FreeBonusOpens,
    ::testing::Values(BonusCase{"FirstLaunchKeepsTheSceneState", std::nullopt, true, nullptr},
                      BonusCase{"JustCollected", 0s, false, "60"},
                      BonusCase{"HalfAnHourAgo", 30min + 30s, false, "30"},
                      BonusCase{"FiftyNineMinutesAgo", 59min, false, "1"},
                      BonusCase{"ASecondShortOfTheHour", 59min + 59s, false, "1"},
                      BonusCase{"AnHourAgo", 60min, true, nullptr},
                      BonusCase{"DaysAgo", 72h, true, nullptr},
                      // The clock set back since: nothing early, and the hour counts from now.
                      BonusCase{"ClockSetBack", -5h, false, "60"}),
    CaseName());

TEST_F(DailyRewardTest, CollectingPaysFiftyAndTheNextOpensAnHourLaterAcrossRelaunches) {
    OpenHourly();
    std::int32_t before = Cash();
    Free().Click();
    EXPECT_EQ(Cash(), before + daily_reward::kBonus);
    EXPECT_EQ(Prefs().GetString("datetimeold"), DateText::Write(Now()));
    EXPECT_FALSE(Free().interactable);
    EXPECT_TRUE(FreeWait().ActiveSelf());
    EXPECT_EQ(FreeWaitText(), "60");
    Free().Click(); // a closed button pays nothing
    EXPECT_EQ(Cash(), before + daily_reward::kBonus);

    Relaunch(59min);
    OpenHourly();
    EXPECT_FALSE(Free().interactable);
    EXPECT_EQ(FreeWaitText(), "1");

    Relaunch(1min);
    OpenHourly();
    ASSERT_TRUE(Free().interactable);
    Free().Click();
    EXPECT_EQ(Cash(), before + 2 * daily_reward::kBonus);
}

// The label is worked out when the panel opens and does not count down while it stays open.
TEST_F(DailyRewardTest, TheMinutesLabelIsTakenWhenThePanelOpens) {
    StoreDate(daily_reward::kKey, Now() - 20min);
    OpenHourly();
    EXPECT_EQ(FreeWaitText(), "40");
    AdvanceClock(41min);
    Step();
    EXPECT_EQ(FreeWaitText(), "40");
    EXPECT_FALSE(Free().interactable);
    CloseHourly();
    OpenHourly();
    EXPECT_TRUE(Free().interactable);
    EXPECT_FALSE(FreeWait().ActiveSelf());
}

TEST_F(DailyRewardTest, AStoredTimeThatIsNotADateReadsAsNeverCollected) {
    Prefs().SetString(daily_reward::kKey, "half past nine");
    OpenHourly();
    EXPECT_TRUE(Free().interactable);
    EXPECT_TRUE(Video(0).interactable); // the rest of the panel is set up as usual
    bool logged = false;
    for (const std::string& line : run->Problems()) logged = logged || line.find("datetimeold") != std::string::npos;
    EXPECT_TRUE(logged);
    Free().Click();
    EXPECT_EQ(Prefs().GetString(daily_reward::kKey), DateText::Write(Now())); // a good date replaces it
}

// A clock set back a long way: nothing early, and once the clock is right again (here it
// stays as it was set) the bonus waits no more than an hour from the opening that saw it.
TEST_F(DailyRewardTest, AClockSetBackWaitsAtMostAnHourFromWhenItWasSeen) {
    StoreDate(daily_reward::kKey, Now() + 48h); // collected while the clock ran two days ahead
    OpenHourly();
    EXPECT_FALSE(Free().interactable);
    EXPECT_EQ(Prefs().GetString(daily_reward::kKey), DateText::Write(Now()));
    Relaunch(60min);
    OpenHourly();
    EXPECT_TRUE(Free().interactable);
}

TEST_F(DailyRewardTest, WithoutAGarageControllerTheBonusReachesTheProfile) {
    OpenHourly();
    std::int32_t before = Cash();
    hourly->button();
    EXPECT_EQ(Cash(), before + 50);
}

// --- The video chain --------------------------------------------------------------------

TEST_F(DailyRewardTest, TheChainRunsThroughThreeButtonsWithItsCountdown) {
    OpenHourly();
    std::int32_t before = Cash();
    const std::int32_t pays[] = {50, 100, 250};
    std::int32_t paid = 0;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Video(i).interactable) << i;
        VideoReady();
        Video(i).Click();
        EXPECT_EQ(ads->_reward, daily_reward::kVideoRewards[static_cast<std::size_t>(i)]);
        EXPECT_FALSE(Video(i).interactable);
        EXPECT_TRUE(Countdown(i + 1).ActiveSelf());
        EXPECT_FALSE(Video(i + 1).interactable);
        Step();
        EXPECT_EQ(CountdownText(i + 1), "29"); // the first step runs at once
        Watch();
        paid += pays[i];
        EXPECT_EQ(Cash(), before + paid);
        StepSeconds(28.5f);
        EXPECT_EQ(CountdownText(i + 1), "1");
        EXPECT_FALSE(Video(i + 1).interactable);
        StepSeconds(1.0f);
        EXPECT_TRUE(Video(i + 1).interactable);
        EXPECT_FALSE(Countdown(i + 1).ActiveSelf());
        EXPECT_FALSE(hourly->IsInvoking("second11"));
        EXPECT_EQ(hourly->timee, daily_reward::kCountdown);
    }
}

TEST_F(DailyRewardTest, TheFifthButtonLeadsBackToTheFirst) {
    OpenHourly();
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Video(i).interactable) << i;
        VideoReady();
        Video(i).Click();
        Watch();
        StepSeconds(29.5f);
    }
    EXPECT_EQ(hourly->buttonnum, 0);
    EXPECT_TRUE(Video(0).interactable);
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(Video(i).interactable) << i;
    EXPECT_EQ(ads->videoAds, 5);
}

// Opening the panel starts the chain again and stops the countdown of the old one, so a
// new press counts down once a second from 29, not twice a second from where it was.
TEST_F(DailyRewardTest, ReopeningMidCountdownRestartsTheChainWithOneCountdown) {
    OpenHourly();
    VideoReady();
    Video(0).Click();
    Watch();
    StepSeconds(10.0f);
    EXPECT_EQ(CountdownText(1), "19");
    CloseHourly();
    StepSeconds(3.0f);
    OpenHourly();
    EXPECT_TRUE(Video(0).interactable);
    EXPECT_FALSE(Video(1).interactable);
    EXPECT_FALSE(Countdown(1).ActiveSelf());
    EXPECT_FALSE(hourly->IsInvoking("second11"));
    VideoReady();
    Video(0).Click();
    Step();
    EXPECT_EQ(CountdownText(1), "29");
    StepSeconds(10.0f);
    EXPECT_EQ(CountdownText(1), "19");
}

// A press counts only when its own request started a video (or was granted at once): an
// earlier video of the run does not make a refused press count.
TEST_F(DailyRewardTest, ARefusedPressShowsTheNoticeForASecondAndKeepsTheChain) {
    OpenHourly();
    VideoReady();
    Video(0).Click();
    Watch();
    StepSeconds(29.5f);
    ASSERT_TRUE(*AdCalls::isadactivated);
    ASSERT_TRUE(Video(1).interactable);
    std::int32_t cash = Cash();
    Video(1).Click(); // nothing loaded now
    EXPECT_TRUE(inconvenience->ActiveSelf());
    EXPECT_TRUE(Video(1).interactable);
    EXPECT_FALSE(Countdown(2).ActiveSelf());
    EXPECT_FALSE(hourly->CountdownRunning());
    StepSeconds(0.9f);
    EXPECT_TRUE(inconvenience->ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(inconvenience->ActiveSelf());
    EXPECT_EQ(Cash(), cash);
}

TEST_F(DailyRewardTest, ARefusalShakesTheNoticeOrRumblesAGamepad) {
    OpenHourly();
    const glm::vec2 home = inconvenience->GetComponent<RectTransform>()->anchoredPosition;
    Video(0).Click();
    NoticeShake* shake = inconvenience->GetComponent<NoticeShake>();
    ASSERT_NE(shake, nullptr);
    EXPECT_TRUE(shake->Shaking());
    Step(3);
    EXPECT_NE(inconvenience->GetComponent<RectTransform>()->anchoredPosition, home);
    StepSeconds(0.5f);
    EXPECT_FALSE(shake->Shaking());
    EXPECT_EQ(inconvenience->GetComponent<RectTransform>()->anchoredPosition, home);

    StepSeconds(1.0f);
    Input& pad = Gamepad();
    Video(0).Click();
    EXPECT_EQ(pad.RumbleCount(), 1);
    ASSERT_EQ(pad.TakeRumble().size(), 1u);
    EXPECT_FALSE(shake->Shaking());
}

TEST_F(DailyRewardTest, ANoticeHiddenMidShakeGoesBackToItsPlace) {
    OpenHourly();
    const glm::vec2 home = inconvenience->GetComponent<RectTransform>()->anchoredPosition;
    Video(0).Click();
    Step(4);
    inconvenience->SetActive(false);
    EXPECT_EQ(inconvenience->GetComponent<RectTransform>()->anchoredPosition, home);
}

TEST_F(DailyRewardTest, WhenAdsAreRefusedOnTheDeviceThePressIsGrantedAtOnceAndCounts) {
    RefusedDevice();
    OpenHourly();
    std::int32_t before = Cash();
    Video(0).Click();
    EXPECT_EQ(Cash(), before + 50);
    EXPECT_FALSE(inconvenience->ActiveSelf());
    EXPECT_FALSE(Video(0).interactable);
    EXPECT_TRUE(Countdown(1).ActiveSelf());
}

// A skipped video still used up the press (the request started one); it pays nothing.
TEST_F(DailyRewardTest, ASkippedVideoMovesTheChainOnAndPaysNothing) {
    OpenHourly();
    std::int32_t before = Cash();
    VideoReady();
    Video(0).Click();
    Skip();
    EXPECT_EQ(Cash(), before);
    EXPECT_FALSE(Video(0).interactable);
    EXPECT_TRUE(Countdown(1).ActiveSelf());
}

} // namespace
} // namespace vornask::test
