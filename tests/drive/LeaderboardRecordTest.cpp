// The local leaderboard's entries are written where a drive ends: at the finish (the
// scorer's complete) and in a wreck's results (the controller's final game over), each
// under the track the drive runs on, keeping only a better total.
#include <gtest/gtest.h>

#include "DriveFixture.h"
#include "drive/MiniGameController.h"
#include "drive/ScoreManager.h"
#include "flow/PlayerInventory.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace vornask::test {
namespace {

class LeaderboardRecordTest : public DriveFixture {
protected:
    void SetUp() override {
        DriveFixture::SetUp();
        Profile();
        rig = Rig(5);
        Frames(1);
        track = rig.scorer->GetGameObject().GetScene()->Name();
    }
    std::int32_t Best() { return Profile().GetTrackBest(track); }

    DriveRig rig;
    std::string track;
};

TEST_F(LeaderboardRecordTest, TheFinishKeepsTheBankedTotal) {
    ASSERT_FALSE(Profile().HasTrackBest(track));
    rig.scorer->TotalScoreCounter = 4000;
    rig.scorer->ScoreCounter = 100; // a drift in progress is banked first
    rig.scorer->ScoreMultiplier = 2;
    rig.scorer->complete();
    EXPECT_EQ(Best(), 4200);
}

TEST_F(LeaderboardRecordTest, TheWreckResultsKeepTheTotalBeforeTheReset) {
    rig.scorer->TotalScoreCounter = 3000;
    rig.controller->FinalGameOver();
    EXPECT_EQ(rig.scorer->TotalScoreCounter, 0);
    EXPECT_EQ(Best(), 3000);
}

TEST_F(LeaderboardRecordTest, OnlyABetterTotalReplacesTheBest) {
    rig.scorer->TotalScoreCounter = 5000;
    rig.scorer->complete();
    rig.scorer->TotalScoreCounter = 1200;
    rig.controller->FinalGameOver();
    EXPECT_EQ(Best(), 5000);
    rig.scorer->TotalScoreCounter = 7000;
    rig.controller->FinalGameOver();
    EXPECT_EQ(Best(), 7000);
    EXPECT_FALSE(Profile().HasTrackBest(track + "Other"));
}

} // namespace
} // namespace vornask::test
