// The run recorder against a scorer, a gate tracker and a car the test moves: the lap's
// time, distance and ghost poses, the drifts it counts, the gate times, and what the end
// of a run keeps (the best lap and its ghost) or leaves alone.
#include <filesystem>

#include <gtest/gtest.h>

#include "DriveFixture.h"
#include "drive/GhostFile.h"
#include "drive/RunRecorder.h"
#include "drive/ScoreManager.h"
#include "drive/checkpoint.h"
#include "flow/PlayerInventory.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

constexpr const char* kTrack = "TestTrack";

class RunRecorderTest : public DriveFixture {
protected:
    void SetUp() override {
        DriveFixture::SetUp();
        Profile();
    }
    // The drive's pieces; the recorder starts in the next frame.
    void Drive() {
        car = Car("PlayerCar");
        scorer = &Scorer();
        gates = &E().CreateObject("Checkpoints").AddComponent<checkpoint>();
        gates->collidernum = 1;
        results = &E().CreateObject("ResultScreen");
        results->SetActive(false);
        GameObject& holder = E().CreateObject("RunRecorder");
        holder.SetActive(false);
        recorder = &holder.AddComponent<RunRecorder>();
        recorder->track = kTrack;
        recorder->finishPanel = scorer->levelcomplete;
        recorder->resultPanel = results;
        recorder->dataDirectory = dataDir;
        holder.SetActive(true);
        Frames(1);
    }
    void PassGates(int from, int to, float secondsEach) {
        for (int gate = from; gate <= to; ++gate) {
            Run(secondsEach);
            gates->collidedwith(checkpoint::GateName(gate));
        }
    }
    void Finish() {
        scorer->complete();
        Frames(1);
    }

    TestCar car;
    ScoreManager* scorer = nullptr;
    checkpoint* gates = nullptr;
    GameObject* results = nullptr;
    RunRecorder* recorder = nullptr;
};

TEST_F(RunRecorderTest, CountsTheLapTimeTheDistanceAndAGhostPoseEveryTwentiethOfASecond) {
    Drive();
    car.Travel({0.0f, 0.0f, 1.0f}, 36.0f); // 10 m/s
    Run(2.0f);
    EXPECT_NEAR(recorder->elapsed, 2.0f, 0.05f);
    EXPECT_NEAR(recorder->distance, 20.0f, 1.0f);
    EXPECT_NEAR(recorder->ghostPoses, 41, 2);
    const GhostLap& lap = recorder->Recording();
    EXPECT_GT(lap.poses.back().position.z - lap.poses.front().position.z, 18.0f);
}

TEST_F(RunRecorderTest, APauseStopsTheClock) {
    Drive();
    Run(1.0f);
    E().GetTime().SetTimeScale(0.0f);
    Run(2.0f);
    E().GetTime().SetTimeScale(1.0f);
    EXPECT_NEAR(recorder->elapsed, 1.0f, 0.05f);
}

TEST_F(RunRecorderTest, ABankedDriftCountsWithItsPointsAngleAndLength) {
    Drive();
    car.Slide(45.0f, 60.0f);
    Run(1.0f);
    car.Slide(0.0f, 60.0f);
    Run(3.5f); // the scorer banks after 3 s without drifting
    ASSERT_GT(scorer->TotalScoreCounter, 0);
    EXPECT_EQ(recorder->drifts, 1);
    EXPECT_EQ(recorder->Report().bestDrift.points, scorer->TotalScoreCounter);
    EXPECT_NEAR(recorder->Report().bestDrift.angle, 45.0f, 1.5f);
    EXPECT_NEAR(recorder->Report().bestDrift.seconds, 1.0f, 0.1f);
}

TEST_F(RunRecorderTest, AWastedDriftIsNotCounted) {
    Drive();
    car.Slide(45.0f, 60.0f);
    Run(0.5f);
    scorer->wastescore();
    car.Slide(0.0f, 60.0f);
    Run(4.0f);
    EXPECT_EQ(scorer->TotalScoreCounter, 0);
    EXPECT_EQ(recorder->drifts, 0);
    EXPECT_EQ(recorder->Report().bestDrift.points, 0);
}

TEST_F(RunRecorderTest, TheFirstFinishedLapIsTheBestAndBecomesTheGhost) {
    Drive();
    car.Travel({0.0f, 0.0f, 1.0f}, 36.0f);
    PassGates(1, 18, 0.1f);
    Run(0.1f);
    ASSERT_TRUE(gates->canfinish);
    EXPECT_EQ(recorder->gatesPassed, 18);
    Finish();
    ASSERT_TRUE(recorder->ended);
    const RunReport& report = recorder->Report();
    EXPECT_TRUE(report.finished);
    EXPECT_TRUE(report.newBestTime);
    EXPECT_NEAR(report.time, 1.9f, 0.05f);
    EXPECT_EQ(Profile().GetTrackLap(kTrack), static_cast<std::int32_t>(std::lround(report.time * 1000.0f)));
    EXPECT_EQ(Profile().GetTrackLapDate(kTrack).size(), 10u); // YYYY-MM-DD
    auto ghost = GhostFile::Load(dataDir, kTrack);
    ASSERT_TRUE(ghost.has_value());
    EXPECT_EQ(ghost->gateTimes.size(), 18u);
    EXPECT_NEAR(ghost->gateTimes.front(), 0.1f, 0.05f); // within a few frames
    EXPECT_NEAR(ghost->lapTime, report.time, 1e-4f);
    EXPECT_EQ(ghost->poses.size(), recorder->Recording().poses.size());
}

TEST_F(RunRecorderTest, ASlowerLapKeepsTheStoredBestAndItsGhost) {
    Profile().UpdateTrackLap(kTrack, 1000, "2026-01-01");
    Drive();
    PassGates(1, 18, 0.1f);
    Finish();
    EXPECT_FALSE(recorder->Report().newBestTime);
    EXPECT_FLOAT_EQ(recorder->Report().bestTime, 1.0f);
    EXPECT_EQ(Profile().GetTrackLap(kTrack), 1000);
    EXPECT_EQ(Profile().GetTrackLapDate(kTrack), "2026-01-01");
    EXPECT_FALSE(std::filesystem::exists(GhostFile::PathFor(dataDir, kTrack)));
}

TEST_F(RunRecorderTest, TheFinishPanelWithoutTheArmedFinishEndsNothing) {
    Drive();
    PassGates(1, 5, 0.1f);
    scorer->levelcomplete->SetActive(true); // the panel's other use, before the finish is armed
    Frames(2);
    EXPECT_FALSE(recorder->ended);
}

TEST_F(RunRecorderTest, AWreckEndsTheRunWithoutAStoredLap) {
    Drive();
    Run(1.0f);
    results->SetActive(true);
    Frames(1);
    ASSERT_TRUE(recorder->ended);
    EXPECT_FALSE(recorder->Report().finished);
    EXPECT_FALSE(Profile().HasTrackLap(kTrack));
    EXPECT_FALSE(std::filesystem::exists(GhostFile::PathFor(dataDir, kTrack)));
    const float after = recorder->elapsed;
    Run(1.0f);
    EXPECT_EQ(recorder->elapsed, after); // an ended run records nothing more
}

TEST_F(RunRecorderTest, TheDifferenceComparesEachGateWithTheStoredLap) {
    GhostLap best;
    best.track = kTrack;
    best.lapTime = 5.0f;
    best.poses = {{}, {}};
    best.gateTimes = {0.5f, 1.0f};
    ASSERT_TRUE(GhostFile::Save(dataDir, best));
    Drive();
    EXPECT_FALSE(recorder->Difference().has_value()); // no gate passed yet
    PassGates(1, 1, 0.3f);
    Frames(1);
    ASSERT_TRUE(recorder->Difference().has_value());
    EXPECT_NEAR(*recorder->Difference(), 0.3f - 0.5f, 0.04f); // ahead
    PassGates(2, 2, 1.0f);
    Frames(1);
    EXPECT_NEAR(*recorder->Difference(), 1.3f - 1.0f, 0.05f); // behind
    PassGates(3, 3, 0.1f);
    Frames(1);
    EXPECT_FALSE(recorder->Difference().has_value()); // past the stored lap's gates
}

TEST_F(RunRecorderTest, ALapLongerThanTenMinutesIsNotKeptAsAGhost) {
    Drive();
    PassGates(1, 18, 0.01f);
    run->StepSeconds(RunRecorder::kMaxGhostTime + 1.0f, 0.1f);
    EXPECT_EQ(recorder->ghostPoses, 0);
    Finish();
    EXPECT_TRUE(recorder->Report().newBestTime); // the time still counts as the best
    EXPECT_FALSE(std::filesystem::exists(GhostFile::PathFor(dataDir, kTrack)));
}


// With the gates' places the difference is kept up between the gates: at half the best
// lap's pace the car falls behind before it reaches the first gate.
TEST_F(RunRecorderTest, TheDifferenceIsKeptUpBetweenGates) {
    GhostLap best;
    best.track = kTrack;
    best.lapTime = 3.0f;
    best.poses = {{}, {}};
    best.gateTimes = {1.0f, 2.0f}; // 10 m/s: the gates 10 m apart
    ASSERT_TRUE(GhostFile::Save(dataDir, best));
    Drive();
    const glm::vec3 start = car.object->GetTransform().Position();
    recorder->gatePositions = {start + glm::vec3(0.0f, 0.0f, 10.0f), start + glm::vec3(0.0f, 0.0f, 20.0f)};
    recorder->finishPosition = start + glm::vec3(0.0f, 0.0f, 30.0f);
    car.Travel({0.0f, 0.0f, 1.0f}, 18.0f); // 5 m/s
    Run(1.0f);
    ASSERT_TRUE(recorder->Difference().has_value()) << "nothing shown before the first gate";
    EXPECT_NEAR(*recorder->Difference(), 1.0f - 0.5f, 0.1f); // at 5 m the best lap was at 0.5 s
    Run(0.5f);
    EXPECT_NEAR(*recorder->Difference(), 1.5f - 0.75f, 0.1f);
    // Past the first gate at the best lap's own pace, it holds.
    gates->collidedwith(checkpoint::GateName(1));
    car.Travel({0.0f, 0.0f, 1.0f}, 36.0f);
    Run(0.2f);
    const float behind = *recorder->Difference();
    Run(0.5f);
    EXPECT_NEAR(*recorder->Difference(), behind, 0.08f);
}

struct TimeAtCase {
    std::string name;
    std::size_t passed;
    glm::vec3 car;
    float time;
};

class RunRecorderTimeAtTest : public ::testing::TestWithParam<TimeAtCase> {};

// The start, two gates round a corner and the finish; the best lap's times at them.
TEST_P(RunRecorderTimeAtTest, SharesTheTimeBetweenWaypointsByTheWayGone) {
    const std::vector<glm::vec3> waypoints{{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 10.0f}};
    const std::vector<float> times{0.0f, 2.0f, 6.0f, 8.0f};
    const TimeAtCase& c = GetParam();
    EXPECT_NEAR(RunRecorder::TimeAt(waypoints, times, c.passed, c.car), c.time, 1e-4f);
}

const TimeAtCase kTimesAt[] = {
    {"AtTheStart", 0, {0.0f, 0.0f, 0.0f}, 0.0f},
    {"HalfWayToTheFirstGate", 0, {5.0f, 0.0f, 0.0f}, 1.0f},
    {"OffTheLineCountsItsShareAlongIt", 0, {5.0f, 0.0f, 3.0f}, 1.0f},
    {"BackBeforeTheLastGateHoldsItsTime", 1, {8.0f, 0.0f, -2.0f}, 2.0f},
    {"BeyondTheNextGateWaitsForIt", 0, {14.0f, 0.0f, 0.0f}, 2.0f},
    {"AQuarterOfTheSecondLeg", 1, {10.0f, 0.0f, 2.5f}, 3.0f},
    {"LastLegToTheFinish", 2, {5.0f, 0.0f, 10.0f}, 7.0f},
    {"AllPassedIsTheLapTime", 3, {0.0f, 0.0f, 0.0f}, 8.0f},
    {"MorePassedThanThereAre", 9, {0.0f, 0.0f, 0.0f}, 8.0f},
};

INSTANTIATE_TEST_SUITE_P(Waypoints, RunRecorderTimeAtTest, ::testing::ValuesIn(kTimesAt), CaseName{});

TEST(RunRecorderTimeAtEmptyTest, NoWaypointsIsTheStart) {
    EXPECT_EQ(RunRecorder::TimeAt({}, {}, 0, glm::vec3(3.0f)), 0.0f);
}

} // namespace
} // namespace vornask::test
