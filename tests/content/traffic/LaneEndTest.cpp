// The end of a traffic lane: a traffic car driving into it is taken back to its lane's
// start, off and on again (so that its navigation agent takes up the new place); the
// player's car and anything untagged drive through.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "content/traffic/LaneEnd.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/Recorder.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

class LaneEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& lane = E().CreateObject("Lane");
        start = &lane.CreateChild("Start");
        start->GetTransform().SetPosition({3.4f, 0.02f, 2.0f});
        GameObject& endVolume = lane.CreateChild("End");
        endVolume.GetTransform().SetPosition({3.4f, 2.0f, 97.0f});
        endVolume.AddComponent<BoxCollider>(glm::vec3(4.4f, 4.0f, 6.0f)).isTrigger = true;
        end = &endVolume.AddComponent<LaneEnd>();
        end->laneStart = start;
    }
    Engine& E() { return run.Get(); }

    GameObject& Car(const std::string& tag) {
        GameObject& car = E().CreateObject(tag + " car");
        car.SetTag(tag);
        car.AddComponent<Rigidbody>().isKinematic = true;
        car.AddComponent<BoxCollider>(glm::vec3(1.8f, 1.4f, 4.2f), glm::vec3(0.0f, 0.7f, 0.0f));
        car.GetTransform().SetPosition({3.4f, 0.02f, 80.0f});
        AddRecorder(car, false, "car");
        return car;
    }

    // Drives the car up the lane 0.5 m a frame until it is taken back or passes the end.
    void DriveUp(GameObject& car) {
        for (float z = 80.0f; z < 110.0f; z += 0.5f) {
            car.GetTransform().SetPosition({3.4f, 0.02f, z});
            run.Step();
            if (car.GetTransform().Position().z < 50.0f) return;
        }
    }

    TestEngine run;
    GameObject* start = nullptr;
    LaneEnd* end = nullptr;
};

TEST_F(LaneEndTest, TakesATrafficCarBackToItsLanesStartOffAndOnAgain) {
    GameObject& car = Car("Traffic");
    run.Step();
    run.Hooks().clear();
    DriveUp(car);
    EXPECT_EQ(end->recycled, 1);
    EXPECT_LT(glm::distance(car.GetTransform().Position(), start->GetTransform().Position()), 1e-4f);
    EXPECT_TRUE(car.ActiveSelf());
    const auto& hooks = run.Hooks();
    auto off = std::find(hooks.begin(), hooks.end(), "car.OnDisable");
    ASSERT_NE(off, hooks.end());
    EXPECT_NE(std::find(off, hooks.end(), "car.OnEnable"), hooks.end());
    // It stays at the start: back at the start it is well clear of the end.
    run.Step(5);
    EXPECT_EQ(end->recycled, 1);
}

TEST_F(LaneEndTest, ThePlayersCarAndUntaggedBodiesDriveThrough) {
    for (const char* tag : {"Player", "Untagged"}) {
        SCOPED_TRACE(tag);
        GameObject& car = Car(tag);
        DriveUp(car);
        EXPECT_GT(car.GetTransform().Position().z, 100.0f);
        E().Destroy(car);
        run.Step();
    }
    EXPECT_EQ(end->recycled, 0);
}

TEST_F(LaneEndTest, WithoutAStartItLeavesTheCarAlone) {
    end->laneStart = nullptr;
    GameObject& car = Car("Traffic");
    DriveUp(car);
    EXPECT_GT(car.GetTransform().Position().z, 100.0f);
    EXPECT_EQ(end->recycled, 0);
}

} // namespace
} // namespace vornask::test
