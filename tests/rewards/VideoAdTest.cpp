// The ladder of five video offers: the rung open at start follows the count of rewards
// granted this run; VideoWatched moves it; the offers ask for their rewards.
#include <gtest/gtest.h>

#include "RewardPanelFixture.h"
#include "platform/ui/Button.h"
#include "rewards/AdCalls.h"
#include "rewards/VideoAd.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

class VideoAdTest : public RewardPanelFixture {
protected:
    // Which rungs are open, as a text of five: "o" open, "-" closed.
    std::string Rungs() {
        std::string rungs;
        for (int i = 0; i < 5; ++i) rungs += Offer(i).interactable ? 'o' : '-';
        return rungs;
    }
};

struct StartCase {
    const char* name;
    int granted; // videoAds before the panel starts
    const char* rungs;
};

class LadderStarts : public VideoAdTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LadderStarts, OpensTheRungAtTheCount) {
    ads->videoAds = GetParam().granted;
    OpenOffers();
    Step();
    EXPECT_EQ(Rungs(), GetParam().rungs);
}

INSTANTIATE_TEST_SUITE_P(Table, LadderStarts,
                         ::testing::Values(StartCase{"FreshLaunch", 0, "o----"},
                                           StartCase{"TwoRewardsElsewhere", 2, "--o--"},
                                           StartCase{"FourRewards", 4, "----o"},
                                           StartCase{"AllFive", 5, "-----"},
                                           StartCase{"BeyondTheLadder", 9, "-----"}),
                         CaseName());

struct WatchedCase {
    const char* name;
    const char* before; // rungs open before
    int granted;        // videoAds when VideoWatched runs
    const char* after;
};

class LadderMoves : public VideoAdTest, public ::testing::WithParamInterface<WatchedCase> {};

TEST_P(LadderMoves, VideoWatchedOpensTheCountAndClosesTheOneBelow) {
    OpenOffers();
    Step();
    for (int i = 0; i < 5; ++i) Offer(i).interactable = GetParam().before[i] == 'o';
    ads->videoAds = GetParam().granted;
    offers->VideoWatched();
    EXPECT_EQ(Rungs(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Table, LadderMoves,
                         ::testing::Values(WatchedCase{"FirstReward", "o----", 1, "-o---"},
                                           WatchedCase{"FourthReward", "---o-", 4, "----o"},
                                           // The fifth rung closes too: it cannot be watched again and again.
                                           WatchedCase{"FifthReward", "----o", 5, "-----"},
                                           WatchedCase{"BeyondTheLadderChangesNothing", "-----", 6, "-----"},
                                           WatchedCase{"NoRewardYet", "-----", 0, "o----"}),
                         CaseName());

TEST_F(VideoAdTest, TheOffersAskForTheirRewardsAndTheLadderClimbsWithThem) {
    OpenOffers();
    Step();
    const char* ids[] = {"CASH 150", "CASH 250", "CASH 350", "CASH 500", "CASH 750"};
    const std::int32_t pays[] = {150, 250, 350, 500, 750};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Offer(i).interactable) << i;
        std::int32_t before = Cash();
        VideoReady();
        Offer(i).Click();
        EXPECT_EQ(ads->_reward, ids[i]);
        Watch();
        EXPECT_EQ(Cash(), before + pays[i]);
        EXPECT_EQ(ads->videoAds, i + 1);
        offers->VideoWatched(); // the scene calls it once a reward has arrived
    }
    EXPECT_EQ(Rungs(), "-----");
}

} // namespace
} // namespace vornask::test
