// The drift scorer: what a frame earns, the multiplier ladder, banking, collisions,
// damage, the finish payout and the doubled coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "DriveFixture.h"
#include "drive/ScoreManager.h"
#include "drive/carcollide.h"
#include "flow/PlayerInventory.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "rewards/AdCalls.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

// Runs one test car and the scorer frame by frame and reads the outcome from the scorer's fields,
// its labels and the player's cash. The car's angle and speed decide a frame's points, the points
// drive the multiplier, and a bank or a finish turns both into a total and coins. Many tests write
// the counters directly to start next to a threshold. The car is created before the scorer, which
// is expected to pick it up as PlayerCar.
class ScoreManagerTest : public DriveFixture {
protected:
    void SetUp() override {
        DriveFixture::SetUp();
        Profile();
        car = Car();
        scorer = &Scorer();
    }
    // A drifting frame at 100 km/h (10 points).
    void DriftFrames(int frames) {
        car.Slide(45.0f, 100.0f);
        Frames(frames);
    }
    // Driving straight lets the banking timer run, so the seconds passed in decide whether a test
    // ends before or after the 3 second bank.
    void Straight(float seconds, float speed = 100.0f) {
        car.Slide(0.0f, speed);
        Run(seconds);
    }
    const std::string& Shown(const Ref<Text>& label) { return label->text; }

    TestCar car;
    ScoreManager* scorer = nullptr;
};

// Builds a unit vector on the ground, turned from +Z toward +X, so the argument is the drift angle
// itself. Travel(31) is about (0.515, 0, 0.857); negative angles lean toward -X.
glm::vec3 Travel(float degrees) {
    float a = glm::radians(degrees);
    return glm::vec3(std::sin(a), 0.0f, std::cos(a));
}

struct FrameCase {
    const char* name;
    glm::vec3 travel; // direction of travel; the heading is +Z
    float offset;     // DriftAngleOffset
    float speedKmh;
    int points;       // per frame
};

class ScoreManagerFrame : public ScoreManagerTest, public ::testing::WithParamInterface<FrameCase> {};

// The fraction is dropped in each frame, not at the end: 29.9 km/h earns 2 a frame, so ten frames
// give 20 and not 29. The angle must exceed the offset strictly, while exactly 20 km/h already
// counts.
TEST_P(ScoreManagerFrame, EarnsSpeedOverTenPerDriftingFrame) {
    const FrameCase& c = GetParam();
    scorer->DriftAngleOffset = c.offset;
    car.Travel(c.travel, c.speedKmh);
    Frames(10);
    EXPECT_EQ(scorer->ScoreCounter, c.points * 10);
    EXPECT_EQ(scorer->isDrifting, c.points > 0);
    EXPECT_EQ(Shown(scorer->ScoreText), c.points > 0 ? std::to_string(c.points * 10) : "");
}

// A diagonal travel is exactly 45 degrees off the heading and a sideways one exactly 90.
INSTANTIATE_TEST_SUITE_P(Cases, ScoreManagerFrame,
                         ::testing::Values(FrameCase{"AngleEqualToTheOffset", {1, 0, 1}, 45.0f, 100.0f, 0},
                                           FrameCase{"SidewaysAtAnOffsetOf90", {-1, 0, 0}, 90.0f, 100.0f, 0},
                                           FrameCase{"JustPastTheAngleAtTheMinimumSpeed", Travel(31), 30.0f, 20.0f, 2},
                                           FrameCase{"JustBelowTheAngle", Travel(29), 30.0f, 100.0f, 0},
                                           FrameCase{"JustBelowTheMinimumSpeed", Travel(31), 30.0f, 19.9f, 0},
                                           FrameCase{"At25", Travel(40), 30.0f, 25.0f, 2},
                                           FrameCase{"At29_9", Travel(40), 30.0f, 29.9f, 2},
                                           FrameCase{"At30", Travel(40), 30.0f, 30.0f, 3},
                                           FrameCase{"At100", Travel(-60), 30.0f, 100.0f, 10},
                                           FrameCase{"Reversing", {0, 0, -1}, 30.0f, 20.0f, 2},
                                           FrameCase{"Straight", {0, 0, 1}, 30.0f, 150.0f, 0}),
                         CaseName{});

// The boundary cases above rely on the measured angle being exact at such directions.
TEST(ScoreManagerAngle, IsExactOnDiagonalsAndIgnoresTheVertical) {
    const glm::vec3 heading(0, 0, 1);
    // A result a hair above 45 would pass the strict comparison with an offset of 45 and earn
    // points, hence no tolerance.
    EXPECT_EQ(ScoreManager::DriftAngle(heading, glm::vec3(3, 0, 3)), 45.0f);
    EXPECT_EQ(ScoreManager::DriftAngle(heading, glm::vec3(-3, 0, 3)), 45.0f);
    // With the height of 40 included the angle would be about 86 degrees.
    EXPECT_EQ(ScoreManager::DriftAngle(heading, glm::vec3(3, 40, 3)), 45.0f);
    EXPECT_EQ(ScoreManager::DriftAngle(heading, glm::vec3(-2, 0, 0)), 90.0f);
    EXPECT_EQ(ScoreManager::DriftAngle(heading, glm::vec3(-2, 0, -2)), 135.0f);
    EXPECT_EQ(ScoreManager::DriftAngle(heading, glm::vec3(0, 0, -5)), 180.0f);
    // Without its vertical part this travel has no direction left, and the result is a plain 0
    // instead of an undefined angle.
    EXPECT_EQ(ScoreManager::DriftAngle(heading, glm::vec3(0, -9, 0)), 0.0f); // falling straight down
    EXPECT_EQ(ScoreManager::DriftAngle(glm::vec3(0, 1, 0), glm::vec3(1, 0, 0)), 0.0f);
    EXPECT_NEAR(ScoreManager::DriftAngle(heading, Travel(31)), 31.0f, 1e-4f);
}

struct LadderCase {
    const char* name;
    std::int32_t counter;    // points before the frames (100 km/h adds 10 a frame)
    std::int32_t multiplier; // before the frames
    int frames;
    std::int32_t expected;
    const char* shown;
};

class ScoreManagerLadder : public ScoreManagerTest, public ::testing::WithParamInterface<LadderCase> {};

// From multiplier m the next rung lies at m * 5000 points, compared after the frame's own points
// are added. 9990 points at 2 become 10000 in one frame, so the multiplier turns 3.
TEST_P(ScoreManagerLadder, ClimbsOneRungPerFrameUpToTen) {
    const LadderCase& c = GetParam();
    scorer->ScoreCounter = c.counter;
    scorer->ScoreMultiplier = c.multiplier;
    DriftFrames(c.frames);
    EXPECT_EQ(scorer->ScoreMultiplier, c.expected);
    EXPECT_EQ(Shown(scorer->ScoreMultiplierText), c.shown);
}

// 30000 points at 1 are past several rungs, yet three frames climb just 2, 3, 4. A multiplier
// raised from outside is kept: 6000 points at 3 stay at 3, because the next rung lies at 15000.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreManagerLadder,
    ::testing::Values(LadderCase{"BelowTheFirstRung", 4980, 1, 1, 1, ""},
                      LadderCase{"ReachingFiveThousand", 4990, 1, 1, 2, "X2"},
                      LadderCase{"ReachingTenThousandAtTwo", 9990, 2, 1, 3, "X3"},
                      LadderCase{"FarAboveSeveralRungs", 30000, 1, 3, 4, "X4"},
                      LadderCase{"TopOfTheLadder", 44990, 9, 1, 10, "X10"},
                      LadderCase{"StaysAtTen", 60000, 10, 5, 10, "X10"},
                      LadderCase{"RaisedByASlowMotionZone", 6000, 3, 20, 3, "X3"},
                      LadderCase{"RaisedZoneReachesItsRung", 14990, 3, 1, 4, "X4"}),
    CaseName{});

// Banking adds points times multiplier to the total, then resets the drift to 0 points, multiplier
// 1 and blank labels. 6990 plus two drifting frames is 7010, and 7010 * 2 = 14020.
TEST_F(ScoreManagerTest, ThreeSecondsWithoutDriftingBankPointsTimesMultiplier) {
    scorer->ScoreCounter = 6990;
    scorer->ScoreMultiplier = 2;
    DriftFrames(1);
    ASSERT_EQ(scorer->ScoreCounter, 7000);
    Straight(2.9f);
    EXPECT_EQ(scorer->TotalScoreCounter, 0);
    DriftFrames(1); // resumes before the threshold: the drift goes on
    EXPECT_EQ(scorer->ScoreCounter, 7010);
    EXPECT_EQ(scorer->ScoreMultiplier, 2);
    // The two straight stretches last 5.8 s together, so a timer that kept its value across the
    // drifting frame would have banked by now.
    Straight(2.9f);
    EXPECT_EQ(scorer->TotalScoreCounter, 0); // the timer started again from 0
    Straight(0.2f);
    EXPECT_EQ(scorer->TotalScoreCounter, 14020);
    EXPECT_EQ(scorer->ScoreCounter, 0);
    EXPECT_EQ(scorer->ScoreMultiplier, 1);
    EXPECT_EQ(Shown(scorer->TotalScoreText), "14020");
    EXPECT_EQ(Shown(scorer->ScoreText), "");
    EXPECT_EQ(Shown(scorer->ScoreMultiplierText), "");
}

// Smoke ends with the bank, not with the slide: it stays on while the timer runs and is gone once
// 3 s have passed, here between 2.5 and 3.5 s.
TEST_F(ScoreManagerTest, SmokeRunsFromTheFirstDriftingFrameUntilTheBank) {
    car.object->AddComponent<carcollide>();
    GameObject& smokes = car.object->CreateChild("WheelSmokes");
    GameObject& left = smokes.CreateChild("L");
    GameObject& right = smokes.CreateChild("R");
    GameObject& third = smokes.CreateChild("Spare");
    Frames(1); // carcollide starts
    // Switched off by hand after the start, so finding them active later proves that the drifting
    // frame turned them on.
    left.SetActive(false);
    right.SetActive(false);
    DriftFrames(1);
    EXPECT_TRUE(left.ActiveSelf() && right.ActiveSelf());
    Straight(2.5f);
    EXPECT_TRUE(left.ActiveSelf() && right.ActiveSelf()); // still cooling
    Straight(1.0f);
    EXPECT_FALSE(left.ActiveSelf() || right.ActiveSelf());
    EXPECT_TRUE(third.ActiveSelf()); // only the first two are smoke
}

// The half-second gaps are shorter than the 3 s bank, so the cancel line marks the end of a slide
// and not a bank. The first straight stretch must log no cancel, or the count would be 3.
TEST_F(ScoreManagerTest, TheSmokeLinesAreLoggedOnceADriftNotEveryFrame) {
    Straight(0.5f);
    DriftFrames(90);
    Straight(0.5f);
    DriftFrames(30);
    Straight(0.5f);
    auto lines = run->LinesAt(LogLevel::Debug);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "smoking"), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "smoking cancel"), 2);
}

// The counter is emptied at once, but the label keeps the lost number until scoring returns, so
// the two disagree for that time.
TEST_F(ScoreManagerTest, ACollisionWastesTheDriftAndStopsScoringFor1_01Seconds) {
    scorer->TotalScoreCounter = 500;
    DriftFrames(30);
    ASSERT_EQ(scorer->ScoreCounter, 300);
    scorer->wastescore();
    EXPECT_EQ(scorer->ScoreCounter, 0);
    EXPECT_EQ(Shown(scorer->ScoreText), "300"); // the lost numbers, in red
    EXPECT_EQ(scorer->ScoreText->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(scorer->ScoreMultiplierText->color, (Color{1, 0, 0, 1}));
    // 58 frames are about 0.97 s at 60 frames a second, still inside the 1.01 s; the straight 0.1
    // s after them passes it.
    DriftFrames(58); // still drifting, but nothing counts
    EXPECT_EQ(scorer->ScoreCounter, 0);
    EXPECT_EQ(scorer->TotalScoreCounter, 500);
    Straight(0.1f);
    EXPECT_EQ(Shown(scorer->ScoreText), "");
    EXPECT_EQ(scorer->ScoreText->color, (Color{0, 0, 0, 1}));
    DriftFrames(1);
    EXPECT_EQ(scorer->ScoreCounter, 10); // scoring is back
    EXPECT_EQ(scorer->TotalScoreCounter, 500);
}

// A timer that ran on would bank 0.5 s after the collision. It stands still for 1.01 s instead, so
// the 1.7 s driven afterwards add about 0.69 s to the 2.5 s, enough to pass 3.
TEST_F(ScoreManagerTest, TheBankingTimerStandsStillWhileScoringIsOff) {
    DriftFrames(1);
    Straight(2.5f);
    scorer->wastescore(); // 2.5 s of the 3 have run
    Straight(1.0f);
    // The collision already emptied ScoreCounter, so a bank would not change the total; the
    // scheduled call is the sign that one took place.
    EXPECT_FALSE(scorer->IsInvoking("ReturnTotalScoreScale")); // no bank yet
    Straight(0.7f);
    EXPECT_TRUE(scorer->IsInvoking("ReturnTotalScoreScale"));
}

TEST_F(ScoreManagerTest, DamageLosesTheDriftAndDriftingEarnsNothingForASecond) {
    DriftFrames(30);
    scorer->DropScore();
    EXPECT_EQ(scorer->ScoreCounter, 0);
    EXPECT_EQ(scorer->ScoreMultiplier, 1);
    EXPECT_EQ(Shown(scorer->ScoreText), "300"); // no text changes at once
    // 55 frames are about 0.92 s, inside the second; ten more reach about 1.08 s, so some of those
    // score.
    DriftFrames(55);
    EXPECT_EQ(scorer->ScoreCounter, 0);
    EXPECT_FALSE(scorer->isDrifting);
    DriftFrames(10);
    EXPECT_GT(scorer->ScoreCounter, 0);
    EXPECT_EQ(scorer->TotalScoreCounter, 0);
}

// Frames still run at time scale 0, so without a check for the pause 30 of them would earn 300
// points.
TEST_F(ScoreManagerTest, APausedGameScoresNothing) {
    E().GetTime().SetTimeScale(0.0f);
    DriftFrames(30);
    EXPECT_EQ(scorer->ScoreCounter, 0);
    Run(5.0f);
    EXPECT_EQ(scorer->TotalScoreCounter, 0);
    EXPECT_FALSE(scorer->IsInvoking("ReturnTotalScoreScale")); // the timer stood still too
    E().GetTime().SetTimeScale(1.0f);
    DriftFrames(1);
    EXPECT_EQ(scorer->ScoreCounter, 10);
}

TEST_F(ScoreManagerTest, EndCountingBanksAtOnceAndStopsTheTimer) {
    scorer->ScoreCounter = 120;
    scorer->ScoreMultiplier = 3;
    scorer->EndCounting();
    EXPECT_EQ(scorer->TotalScoreCounter, 360);
    EXPECT_EQ(Shown(scorer->TotalScoreText), "360");
    // Ten seconds are ample for a bank, so a running timer would lift the total above 360 with
    // these points.
    scorer->ScoreCounter = 5;
    Straight(10.0f);
    EXPECT_EQ(scorer->TotalScoreCounter, 360); // the timer no longer runs
}

struct PayoutCase {
    const char* name;
    std::int32_t total;
    std::int32_t coins;
};

class ScoreManagerPayout : public ScoreManagerTest, public ::testing::WithParamInterface<PayoutCase> {};

// Pays the whole quotient, and only for a total strictly above the divider: 250 / 100 gives 2 and
// 12399 gives 123, but exactly 100 gives 0. The cash starts at 20.
TEST_P(ScoreManagerPayout, CompletePaysTotalOverTheDivider) {
    scorer->TotalScoreCounter = GetParam().total;
    scorer->complete();
    EXPECT_EQ(scorer->coinscollected, GetParam().coins);
    EXPECT_EQ(Shown(scorer->Coins_Reward), std::to_string(GetParam().coins));
    EXPECT_EQ(Shown(scorer->total_score), std::to_string(GetParam().total));
    EXPECT_TRUE(scorer->levelcomplete->ActiveSelf());
    EXPECT_EQ(PlayerInventory::Instance()->GetCash(), 20 + GetParam().coins);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScoreManagerPayout,
                         ::testing::Values(PayoutCase{"Total250", 250, 2}, PayoutCase{"EqualToTheDivider", 100, 0},
                                           PayoutCase{"BelowTheDivider", 99, 0}, PayoutCase{"Total12399", 12399, 123}),
                         CaseName{});

struct FinishBestCase {
    const char* name;
    std::int32_t storedBest;
    std::int32_t total;
    std::int32_t best; // afterwards
};

class ScoreManagerFinishBest : public ScoreManagerTest, public ::testing::WithParamInterface<FinishBestCase> {};

// The stored best is seeded first; the finish replaces it only with a higher total, so 5150 beats
// 3000 but leaves 8000 in place.
TEST_P(ScoreManagerFinishBest, TheFinishKeepsABetterTotalAsTheBestScore) {
    PlayerInventory::Instance()->UpdateScore(GetParam().storedBest);
    scorer->TotalScoreCounter = GetParam().total;
    scorer->complete();
    EXPECT_EQ(PlayerInventory::Instance()->GetHeighestScore(), GetParam().best);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScoreManagerFinishBest,
                         ::testing::Values(FinishBestCase{"FirstLap", 0, 5150, 5150},
                                           FinishBestCase{"BetterLap", 3000, 5150, 5150},
                                           FinishBestCase{"WorseLap", 8000, 5150, 8000},
                                           FinishBestCase{"NothingScored", 0, 0, 0}),
                         CaseName{});

TEST_F(ScoreManagerTest, BehindTheFinishPanelThePlayerDrivesNoMore) {
    scorer->PlayerCar = car.object;
    ASSERT_TRUE(car.controller->canControl);
    scorer->TotalScoreCounter = 250;
    scorer->complete();
    EXPECT_FALSE(car.controller->canControl);
}

// The bank has to precede the payout: 100 + 80 * 2 = 260 pays 2 coins, while the unbanked 100
// equals the divider and would pay none.
TEST_F(ScoreManagerTest, CompleteBanksTheDriftInProgressFirst) {
    scorer->TotalScoreCounter = 100;
    scorer->ScoreCounter = 80;
    scorer->ScoreMultiplier = 2;
    scorer->complete();
    EXPECT_EQ(scorer->TotalScoreCounter, 260);
    EXPECT_EQ(scorer->coinscollected, 2);
}

TEST_F(ScoreManagerTest, ADrivePaysOutOnceHoweverOftenItCompletes) {
    scorer->TotalScoreCounter = 250;
    scorer->complete();
    // A second payout for this total would add 4 coins.
    scorer->TotalScoreCounter = 400;
    scorer->complete();
    EXPECT_EQ(PlayerInventory::Instance()->GetCash(), 20 + 2);
    EXPECT_EQ(Shown(scorer->Coins_Reward), "2");
}

// Here a total equal to the divider pays, where complete pays 0, so the two limits differ and must
// be kept apart. Banking the 900 points first would have paid 10 coins or more.
TEST_F(ScoreManagerTest, FailPaysOneAtATotalEqualToTheDividerWithoutBanking) {
    scorer->TotalScoreCounter = 100;
    scorer->TotalScoreText->text = "100"; // as the last bank showed it
    scorer->ScoreCounter = 900;           // a drift in progress
    scorer->fail();
    EXPECT_EQ(Shown(scorer->Coins_Reward1), "1");
    EXPECT_EQ(scorer->TotalScoreCounter, 100);
    EXPECT_EQ(PlayerInventory::Instance()->GetCash(), 21);
}

// Both endings are called because both pay by the divider, and an integer division by zero would
// be undefined.
TEST_F(ScoreManagerTest, AZeroDividerPaysNothingInsteadOfFailing) {
    scorer->coinsdivider = 0;
    scorer->TotalScoreCounter = 5000;
    scorer->complete();
    scorer->fail();
    EXPECT_EQ(scorer->coinscollected, 0);
    EXPECT_EQ(PlayerInventory::Instance()->GetCash(), 20);
}

// The finish pays 2 and brings the cash to 22; the doubling adds the same 2 again, and the label
// shows the sum of both.
TEST_F(ScoreManagerTest, TheDoubledCoinsPayTheFinishASecondTime) {
    scorer->TotalScoreCounter = 250;
    scorer->complete();
    scorer->xcoinsbutton->SetActive(true);
    scorer->actual2x();
    scorer->actual2x(); // a second reward for the same finish pays nothing more
    EXPECT_EQ(PlayerInventory::Instance()->GetCash(), 24);
    EXPECT_EQ(Shown(scorer->Coins_Reward), "4");
    EXPECT_FALSE(scorer->xcoinsbutton->ActiveSelf());
}

TEST_F(ScoreManagerTest, TheDoubledCoinsAreAskedOfTheAdControllerWhenThereIsOne) {
    scorer->xcoins(); // none yet: nothing happens
    AdCalls& ads = E().CreateObject("Ads").AddComponent<AdCalls>();
    scorer->xcoins();
    EXPECT_EQ(ads._reward, "2x Coins");
}

TEST_F(ScoreManagerTest, ARealCollisionOfThePlayerCarWastesTheDrift) {
    car.object->AddComponent<carcollide>();
    GameObject& wall = E().CreateObject("Wall");
    wall.GetTransform().SetPosition(glm::vec3(0, 0, 8));
    wall.AddComponent<BoxCollider>(glm::vec3(10, 4, 1));
    car.Slide(0.0f, 36.0f); // 10 m/s toward the wall
    // The car goes straight and a bank needs 3 s, so a counter of 0 after one second can only come
    // from the collision.
    scorer->ScoreCounter = 300;
    Run(1.0f);
    // Recovery takes 1.01 s, longer than the whole run, so the call is still pending whenever the
    // hit fell.
    EXPECT_TRUE(scorer->IsInvoking("colorchange"));
    EXPECT_EQ(scorer->ScoreCounter, 0);
}

// One frame is enough for a later scorer to remove its own object, and instance keeps pointing to
// the first.
TEST_F(ScoreManagerTest, TheFirstScorerWinsAndTakesTheActivePlayerCar) {
    EXPECT_EQ(ScoreManager::instance->Get(), scorer);
    EXPECT_EQ(scorer->PlayerCar.Get(), car.object);
    GameObject& second = E().CreateObject("Second");
    second.AddComponent<ScoreManager>();
    Frames(1);
    EXPECT_EQ(ScoreManager::instance->Get(), scorer);
    EXPECT_FALSE(E().Find("Second"));
}

} // namespace
} // namespace vornask::test
