// The garage's reward panels as built: the top-bar buttons open them, every button asks
// for the reward its place names, the offers ladder follows rewards granted while it is
// closed, and the panels stay clear of the banner strip and the top bar's other buttons.
#include <gtest/gtest.h>

#include <string>

#include "content/SceneCatalog.h"
#include "content/flow/PersistentObjects.h"
#include "flow/FlowFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/AdCalls.h"
#include "rewards/VideoAd.h"
#include "rewards/daily_reward.h"
#include "rewards/daily_reward1.h"
#include "rewards/dailyrewardtime.h"

namespace vornask::test {
namespace {

// Starts the tests inside the garage, past the language choice and the main menu, with the reward
// panels closed. The tests either click through the panels as a player would, or use RewardOf to
// learn which reward a button asks the ad controller for. That controller is the shared state: a
// pressed button leaves its request in _reward, and RewardUser grants what stands there. Layout is
// checked through world rectangles, which can be compared across different parents.
class GarageRewardPanelsTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        PersistentObjects::Create(E());
        SceneCatalog::RegisterAll(E().Scenes());
        run->LoadNow("Garage");
        run->Step();
        Click("CanvasMainmenu/LanguagePopup/English");
        Click("CanvasMainmenu/MainMenu/Column/Play");
    }
    Button& ButtonAt(const std::string& path) {
        Button* button = At(path).GetComponent<Button>();
        // Throwing names the path in the test's failure, where a null button would just crash the
        // run.
        if (!button) throw std::runtime_error("no button at " + path);
        return *button;
    }
    // Presses a button whatever its state and answers the reward it asked for.
    std::string RewardOf(const std::string& path) {
        AdCalls* ads = AdCalls::instance->Get();
        // Clearing first means a button that asks for nothing answers an empty string, not the
        // reward of the button pressed before it.
        ads->_reward.clear();
        Button& button = ButtonAt(path);
        // Offers and days that are still locked are forced open so that their reward can be read.
        // The button stays that way afterwards, so checks on which buttons are open belong before
        // this call or in another test.
        button.interactable = true;
        button.SetEnabled(true);
        button.Click();
        return ads->_reward;
    }
    UiRect Rect(const std::string& path) { return At(path).GetComponent<RectTransform>()->WorldRect(); }
};

TEST_F(GarageRewardPanelsTest, TheTopBarButtonsOpenThePanelsAndCloseReturns) {
    EXPECT_FALSE(Active("GarageCanvas/DailyRewards"));
    Click("GarageCanvas/BaseUI/TopBar/DailyButton");
    EXPECT_TRUE(Active("GarageCanvas/DailyRewards/Calendar/Day1/Claimable")); // a first start: day 1 is open
    // The first video of the chain is open at once, without any wait.
    EXPECT_TRUE(ButtonAt("GarageCanvas/DailyRewards/Hourly/Video1").interactable);
    EXPECT_EQ(At("GarageCanvas/DailyRewards/Calendar/NextTime").GetComponent<Text>()->text, "COLLECT");
    Click("GarageCanvas/DailyRewards/Close");
    EXPECT_FALSE(Active("GarageCanvas/DailyRewards"));
    Click("GarageCanvas/BaseUI/TopBar/FreeCashButton");
    EXPECT_TRUE(Active("GarageCanvas/FreeCash"));
    EXPECT_TRUE(ButtonAt("GarageCanvas/FreeCash/Offer1").interactable);
    // At the start the ladder stands on its first rung, so the second offer is still locked.
    EXPECT_FALSE(ButtonAt("GarageCanvas/FreeCash/Offer2").interactable);
    Click("GarageCanvas/FreeCash/Close");
    EXPECT_FALSE(Active("GarageCanvas/FreeCash"));
}

TEST_F(GarageRewardPanelsTest, EveryButtonAsksForTheRewardOfItsPlace) {
    Click("GarageCanvas/BaseUI/TopBar/DailyButton");
    // The order is that of the days: index 0 is Day1, and index 6 is Day7, which gives a car
    // instead of cash.
    const char* days[] = {"CASH 100", "CASH 200", "CASH 500", "CASH 750", "CASH 1000", "CASH 1200", "Last_Car"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(RewardOf("GarageCanvas/DailyRewards/Calendar/Day" + std::to_string(i + 1)), days[i]) << i;
    const char* chain[] = {"CASH 50", "CASH 100", "CASH 250", "CASH 300", "CASH 350"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(RewardOf("GarageCanvas/DailyRewards/Hourly/Video" + std::to_string(i + 1)), chain[i]) << i;
    Click("GarageCanvas/DailyRewards/Close");
    Click("GarageCanvas/BaseUI/TopBar/FreeCashButton");
    const char* offers[] = {"CASH 150", "CASH 250", "CASH 350", "CASH 500", "CASH 750"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(RewardOf("GarageCanvas/FreeCash/Offer" + std::to_string(i + 1)), offers[i]) << i;
}

TEST_F(GarageRewardPanelsTest, ThePanelsPartsAreWhereTheComponentsLookForThem) {
    const daily_reward& hourly = *At("GarageCanvas/DailyRewards/Hourly").GetComponent<daily_reward>();
    // The parts are checked by child index, so the order in which children are created matters:
    // one added in front of Wait, Countdown, Claimable or Claimed would shift them and fail here.
    EXPECT_EQ(hourly.buttton->Child(0).Name(), "Wait");
    ASSERT_EQ(hourly.buttons.size(), 5u);
    for (const Ref<Button>& video : hourly.buttons) EXPECT_EQ(video->GetGameObject().Child(1).Name(), "Countdown");
    EXPECT_EQ(hourly.inconvenience->Name(), "Inconvenience");
    const daily_reward1& calendar = *At("GarageCanvas/DailyRewards/Calendar").GetComponent<daily_reward1>();
    ASSERT_EQ(calendar.buttons.size(), 7u);
    for (const Ref<Button>& day : calendar.buttons) {
        EXPECT_EQ(day->GetGameObject().Child(0).Name(), "Claimable");
        EXPECT_EQ(day->GetGameObject().Child(1).Name(), "Claimed");
    }
    EXPECT_EQ(calendar.you_have->Name(), "YouHave");
    EXPECT_EQ(calendar.adsunavilable->Name(), "AdsUnavailable");
    EXPECT_NE(At("GarageCanvas/DailyRewards/Calendar/NextTime").GetComponent<dailyrewardtime>()->arabic.Get(), nullptr);
    EXPECT_EQ(At("GarageCanvas/FreeCash").GetComponent<VideoAd>()->VideoAdBtns.size(), 5u);
}

// Rewards granted while the offers are closed (here: two of them) move the ladder, one
// rung at a time, so the panel opens on the right rung and on it alone.
TEST_F(GarageRewardPanelsTest, TheLadderFollowsRewardsGrantedWhileItIsClosed) {
    // Opening and closing the panel once lets it run before the rewards come, so the ladder has to
    // catch up from a state it already had.
    Click("GarageCanvas/BaseUI/TopBar/FreeCashButton");
    Click("GarageCanvas/FreeCash/Close");
    AdCalls* ads = AdCalls::instance->Get();
    for (int reward = 0; reward < 2; ++reward) {
        // None of the five offers pays CASH 50, so the ladder must move on the fact of a reward,
        // not on which one it was.
        ads->_reward = "CASH 50";
        // Calling RewardUser directly grants the reward without playing an ad.
        ads->RewardUser();
        // A frame after each grant keeps the two rewards apart, so they can be noticed one by one.
        run->Step();
    }
    Click("GarageCanvas/BaseUI/TopBar/FreeCashButton");
    // From Offer1, two rewards lead past indices 0 and 1, so index 2, which is Offer3, must be
    // open and the other four shut.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ButtonAt("GarageCanvas/FreeCash/Offer" + std::to_string(i + 1)).interactable, i == 2) << i;
}

TEST_F(GarageRewardPanelsTest, ThePanelsStayClearOfTheBannerStripAndTheTopBar) {
    constexpr float kBannerTop = 100.0f; // canvas units: the banner strip along the bottom
    // Neither panel has been opened in this test, so the cards are measured as laid out while
    // hidden.
    for (const char* card : {"GarageCanvas/DailyRewards/Card", "GarageCanvas/FreeCash/Card"})
        EXPECT_GT(Rect(card).min.y, kBannerTop) << card;
    const UiRect daily = Rect("GarageCanvas/BaseUI/TopBar/DailyButton");
    const UiRect free = Rect("GarageCanvas/BaseUI/TopBar/FreeCashButton");
    for (const char* other : {"GarageCanvas/BaseUI/TopBar/BestPanel", "GarageCanvas/BaseUI/TopBar/MenuButton",
                              "GarageCanvas/BaseUI/PreviousCar", "GarageCanvas/BaseUI/CarName"}) {
        const UiRect o = Rect(other);
        for (const UiRect& mine : {daily, free}) {
            // Two upright rectangles are apart when one lies wholly to the left, right, below or
            // above the other. Touching counts as apart: a button ending at x = 200 passes beside
            // one that starts at 200.
            const bool apart = mine.max.x <= o.min.x || o.max.x <= mine.min.x || mine.max.y <= o.min.y || o.max.y <= mine.min.y;
            EXPECT_TRUE(apart) << other;
        }
    }
    // The loop above compares the two reward buttons with the others but not with each other; this
    // line does that and also fixes their order.
    EXPECT_LE(daily.max.x, free.min.x);
}

} // namespace
} // namespace vornask::test
