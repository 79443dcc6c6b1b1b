// The city scenes' traffic over a bot's lap: the cars keep moving (the share above
// 2 m/s, averaged over the lap), no more than two ever gather within 10 m of a lane's
// end, the zones bring far cars back near the player, every car stays on its lanes, and
// the lap still ends at the finish (the measured share is printed for the record); and
// the bot's car running into a traffic car loses health.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include <glm/geometric.hpp>

#include "content/SceneCatalog.h"
#include "content/flow/PersistentObjects.h"
#include "content/tracks/TrackLoader.h"
#include "content/tracks/TrackMesher.h"
#include "drive/Detector.h"
#include "drive/ScoreManager.h"
#include "flow/FlowFixture.h"
#include "flow/PlayerInventory.h"
#include "drive/DriveUtil.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/BotControl.h"
#include "platform/vehicle/VehicleController.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

struct LapCase {
    const char* name; // the scene
    const char* file;
};

struct LapRecord {
    double movingShare = 0.0;    // of the samples' cars, averaged over the lap
    int mostAtALaneEnd = 0;      // cars within 10 m of one lane's end at once, at worst
    int samples = 0;
    int recycledByZones = 0;     // cars a zone moved (their jumps toward the player)
    float furthestOffLane = 0.0f; // metres
    bool finished = false;
};

class TrafficDriveTest : public FlowFixture, public ::testing::WithParamInterface<LapCase> {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        PersistentObjects::Create(E());
        SceneCatalog::RegisterAll(E().Scenes());
        plan = TrackMesher::Plan(TrackLoader::LoadFile(TrackLoader::TrackFile(GetParam().file)), GetParam().file);
    }

    LapRecord DriveALap() {
        run->LoadNow(GetParam().name);
        run->Step();
        std::string error;
        EXPECT_TRUE(BotControl::Set(E(), kPlayerTag, true, error)) << error;
        ScoreManager* scorer = ScoreManager::instance->Get();
        LapRecord lap;
        std::vector<GameObject*> cars;
        GameObject& group = At("Traffic");
        for (std::size_t i = 0; i < group.ChildCount(); ++i) cars.push_back(&group.Child(i));
        std::vector<glm::vec3> last;
        for (GameObject* car : cars) last.push_back(car->GetTransform().Position());
        double shares = 0.0;
        for (int frame = 0; frame < 170 * 60 && !scorer->levelcomplete->ActiveSelf(); ++frame) {
            run->Step();
            if (frame % 30 != 29) continue;
            // Every half second: how many move, how many wait at each lane's end.
            int moving = 0;
            std::vector<int> atEnd(plan.lanes.size(), 0);
            const glm::vec3 player = scorer->PlayerCar->GetTransform().Position();
            for (std::size_t i = 0; i < cars.size(); ++i) {
                const glm::vec3 at = cars[i]->GetTransform().Position();
                if (glm::length(cars[i]->GetComponent<NavMeshAgent>()->velocity) > 2.0f) ++moving;
                for (std::size_t l = 0; l < plan.lanes.size(); ++l)
                    if (glm::distance(at, plan.lanes[l].end) < 10.0f) ++atEnd[l];
                auto spot = TrafficLanes::Nearest(plan.lanes, at, 0.0f, 0.0f);
                if (spot) lap.furthestOffLane = std::max(lap.furthestOffLane, spot->distance);
                // A jump of more than 40 m in half a second toward the player: a zone moved it
                // (a lane's end sends a car back along its lane, away from its end).
                const float jump = glm::distance(at, last[i]);
                if (jump > 40.0f && glm::distance(at, player) < glm::distance(last[i], player)) ++lap.recycledByZones;
                last[i] = at;
            }
            lap.mostAtALaneEnd = std::max(lap.mostAtALaneEnd, *std::max_element(atEnd.begin(), atEnd.end()));
            shares += cars.empty() ? 0.0 : static_cast<double>(moving) / static_cast<double>(cars.size());
            ++lap.samples;
        }
        lap.finished = scorer->levelcomplete->ActiveSelf();
        lap.movingShare = lap.samples ? shares / lap.samples : 0.0;
        std::printf("%s: %.1f %% of the traffic moving above 2 m/s over the lap (%d samples), at most %d at a lane's end, "
                    "%d moved by zones\n",
                    GetParam().name, 100.0 * lap.movingShare, lap.samples, lap.mostAtALaneEnd, lap.recycledByZones);
        return lap;
    }

    TrackPlan plan;
};

TEST_P(TrafficDriveTest, TrafficKeepsMovingOverALapWithoutPilingUp) {
    LapRecord lap = DriveALap();
    EXPECT_TRUE(lap.finished) << "the bot did not finish its lap";
    EXPECT_GT(lap.samples, 100);
    EXPECT_GE(lap.movingShare, 0.7);
    EXPECT_LE(lap.mostAtALaneEnd, 2);
    EXPECT_GT(lap.recycledByZones, 0);
    EXPECT_LT(lap.furthestOffLane, 1.0f);
}

// The bot's car running into a traffic car standing in its path (off every lane, so its
// agent leaves it there): the player's car loses a hit's worth of health, the traffic car
// is not pushed an inch.
TEST_P(TrafficDriveTest, TheBotsCarRunningIntoATrafficCarLosesHealth) {
    PlayerInventory::Instance()->CurrentHealthPoints = 10;
    run->LoadNow(GetParam().name);
    run->Step();
    std::string error;
    ASSERT_TRUE(BotControl::Set(E(), kPlayerTag, true, error)) << error;
    ScoreManager* scorer = ScoreManager::instance->Get();
    GameObject& traffic = At("Traffic/Car 1");
    auto* bar = At("GameplayCanvas/HealthBar/Fill").GetComponent<Image>();
    // Drive on until the bot is on a stretch along X with no lane within 12 m ahead of it.
    glm::vec3 spot(0.0f);
    bool found = false;
    for (int frame = 0; frame < 90 * 60 && !found; ++frame) {
        run->Step();
        const Transform& car = scorer->PlayerCar->GetTransform();
        if (frame < 600 || std::abs(car.Forward().x) < 0.99f) continue;
        spot = car.Position() + car.Forward() * 40.0f;
        spot.y = 0.02f;
        auto lane = TrafficLanes::Nearest(plan.lanes, spot, 0.0f, 0.0f);
        found = lane && lane->distance > 12.0f && plan.line.DistanceFrom(spot) < 1.0f;
    }
    ASSERT_TRUE(found);
    ASSERT_FLOAT_EQ(bar->fillAmount, 1.0f);
    traffic.SetActive(false);
    traffic.GetTransform().SetPosition(spot);
    traffic.SetActive(true);
    const float speed = scorer->PlayerCar->GetComponent<VehicleController>()->speed;
    run->StepSeconds(3.0f);
    EXPECT_NEAR(bar->fillAmount, 0.9f, 1e-4f);
    EXPECT_LT(glm::distance(traffic.GetTransform().Position(), spot), 0.05f);
    EXPECT_LT(scorer->PlayerCar->GetComponent<VehicleController>()->speed, 0.5f * speed);
}

INSTANTIATE_TEST_SUITE_P(Cities, TrafficDriveTest,
                         ::testing::Values(LapCase{"MainGameSceneCity", "city_blocks.json"},
                                           LapCase{"MainGameSceneCityBig", "city_loop.json"}),
                         CaseName());

} // namespace
} // namespace vornask::test
