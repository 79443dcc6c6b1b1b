// Traffic cars in a lane of their own: the player's car standing in the lane holds the car
// behind it short of it (a kinematic car would push straight through) until it leaves,
// and a faster car catches up with a slower one and follows it without touching.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <glm/geometric.hpp>

#include "content/traffic/TrafficRoom.h"
#include "content/traffic/TrafficYield.h"
#include "drive/CustomAI.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

// A lane 3.4 m wide from z = 0 to z = 400 along x = 0, as the tracks' lanes are.
std::shared_ptr<const NavMeshData> LaneMesh() {
    static const std::shared_ptr<const NavMeshData> mesh = [] {
        NavMeshSource source;
        source.AddQuad({-1.7f, 0.0f, 0.0f}, {-1.7f, 0.0f, 400.0f}, {1.7f, 0.0f, 400.0f}, {1.7f, 0.0f, 0.0f});
        NavMeshSettings settings;
        settings.cellSize = 0.2f;
        settings.agentRadius = 1.0f;
        return NavMeshBuilder::Build(source, settings);
    }();
    return mesh;
}

class TrafficYieldTest : public ::testing::Test {
protected:
    void SetUp() override { E().CreateObject("NavMesh").AddComponent<NavMeshSurface>(LaneMesh()); }
    Engine& E() { return run.Get(); }

    // A 4.4 m traffic car as the templates make one.
    TrafficYield& Car(float z, float cruise, int order) {
        GameObject& car = E().CreateObject("Car " + std::to_string(order));
        car.SetTag("Traffic");
        car.GetTransform().SetPosition({0.0f, 0.0f, z});
        car.AddComponent<Rigidbody>().isKinematic = true;
        car.AddComponent<BoxCollider>(glm::vec3(1.8f, 1.4f, 4.4f), glm::vec3(0.0f, 0.7f, 0.0f));
        NavMeshAgent& agent = car.AddComponent<NavMeshAgent>();
        agent.speed = cruise;
        agent.acceleration = 4.0f;
        agent.radius = 1.0f;
        car.AddComponent<CustomAI>();
        TrafficYield& yield = car.AddComponent<TrafficYield>();
        yield.cruise = cruise;
        yield.halfLength = 2.2f;
        yield.order = order;
        return yield;
    }
    GameObject& PlayerCar(const glm::vec3& at) {
        GameObject& car = E().CreateObject("Player car");
        car.SetTag("Player");
        car.GetTransform().SetPosition(at);
        return car;
    }
    static float Z(const Component& c) { return c.GetTransform().Position().z; }
    static float Speed(const Component& c) { return glm::length(c.GetComponent<NavMeshAgent>()->velocity); }

    TestEngine run;
};

TEST_F(TrafficYieldTest, ThePlayersCarInTheLaneHoldsTheCarShortOfItUntilItLeaves) {
    TrafficYield& car = Car(10.0f, 9.0f, 1);
    GameObject& player = PlayerCar({0.5f, 0.45f, 70.0f});
    float nearest = 1e9f;
    for (int frame = 0; frame < 15 * 60; ++frame) {
        run.Step();
        nearest = std::min(nearest, 70.0f - (Z(car) + car.halfLength));
    }
    // It stood still, short of the player's car (its front never inside the player's room).
    EXPECT_TRUE(car.waitingForPlayer);
    EXPECT_TRUE(car.GetComponent<NavMeshAgent>()->isStopped);
    EXPECT_LT(Speed(car), 0.1f);
    EXPECT_GT(nearest, TrafficRoom::kPlayerRadius);
    EXPECT_GT(Z(car), 40.0f); // it drove up to it first
    // The player's car drives off the lane: the car goes on.
    player.GetTransform().SetPosition({8.0f, 0.45f, 70.0f});
    run.StepSeconds(4.0f);
    EXPECT_FALSE(car.waitingForPlayer);
    EXPECT_GT(Speed(car), 5.0f);
    EXPECT_GT(Z(car), 70.0f);
}

TEST_F(TrafficYieldTest, AFasterCarFollowsASlowerOneWithoutTouchingIt) {
    TrafficYield& slow = Car(60.0f, 4.0f, 1);
    TrafficYield& fast = Car(10.0f, 9.0f, 2);
    float tightest = 1e9f;
    for (int frame = 0; frame < 30 * 60; ++frame) {
        run.Step();
        tightest = std::min(tightest, Z(slow) - slow.halfLength - (Z(fast) + fast.halfLength));
    }
    EXPECT_GT(tightest, TrafficRoom::kCarGap);
    // Caught up and behind it at its pace, about the following distance back.
    EXPECT_NEAR(Speed(fast), Speed(slow), 0.5f);
    EXPECT_NEAR(Z(slow) - slow.halfLength - (Z(fast) + fast.halfLength), TrafficRoom::kFollowDistance, 2.0f);
    EXPECT_FALSE(fast.waitingForPlayer);
}

} // namespace
} // namespace vornask::test
