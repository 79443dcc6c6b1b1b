// A traffic car on its own: automatic braking off and a destination 40 units along +Z
// from the start, a new one only once less than 0.5 of the path is left (0.5 itself
// keeps it), steady driving along +Z from one destination to the next, a distance set in
// the scene, and a fresh start after a zone volume moves the car.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "drive/CustomAI.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSurface.h"
#include "support/TestEngine.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

// A lane 4 m wide from z = 0 to z = 300 along x = 0.
std::shared_ptr<const NavMeshData> LaneMesh() {
    static const std::shared_ptr<const NavMeshData> mesh = [] {
        NavMeshSource source;
        source.AddQuad({-2.0f, 0.0f, 0.0f}, {-2.0f, 0.0f, 300.0f}, {2.0f, 0.0f, 300.0f}, {2.0f, 0.0f, 0.0f});
        NavMeshSettings settings;
        settings.agentRadius = 1.0f;
        return NavMeshBuilder::Build(source, settings);
    }();
    return mesh;
}

class CustomAITest : public ::testing::Test {
protected:
    void SetUp() override { E().CreateObject("NavMesh").AddComponent<NavMeshSurface>(LaneMesh()); }
    Engine& E() { return run.Get(); }

    CustomAI& Car(float z, float speed = 8.0f) {
        GameObject& car = E().CreateObject("Traffic car");
        car.SetTag("Traffic");
        car.GetTransform().SetPosition({0.0f, 0.0f, z});
        NavMeshAgent& agent = car.AddComponent<NavMeshAgent>();
        agent.speed = speed;
        agent.radius = 1.0f;
        return car.AddComponent<CustomAI>();
    }
    // Frames until the car's agent has worked out its path.
    bool UntilPath(CustomAI& ai, int frames = 30) {
        for (int i = 0; i < frames; ++i) {
            run.Step();
            if (ai.agent && ai.agent->hasPath && !ai.agent->pathPending) return true;
        }
        return false;
    }
    static float Z(const Component& c) { return c.GetTransform().Position().z; }

    TestEngine run;
};

TEST_F(CustomAITest, AtStartItSwitchesAutomaticBrakingOffAndHeadsFortyAlongZ) {
    CustomAI& ai = Car(10.0f);
    EXPECT_TRUE(ai.GetComponent<NavMeshAgent>()->autoBraking);
    ASSERT_TRUE(UntilPath(ai));
    ASSERT_EQ(ai.agent.Get(), ai.GetComponent<NavMeshAgent>());
    EXPECT_FALSE(ai.agent->autoBraking);
    EXPECT_NEAR(ai.agent->destination.z, 50.0f, 0.5f);
    EXPECT_NEAR(ai.agent->destination.x, 0.0f, 0.5f);
}

struct EdgeCase {
    const char* name;
    float remaining;  // units of path left
    bool pending;     // a path being worked out
    bool newDestination;
};

class CustomAIEdgeTest : public CustomAITest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(CustomAIEdgeTest, SetsTheNextPointOnlyBelowHalfAUnit) {
    CustomAI& ai = Car(10.0f);
    ASSERT_TRUE(UntilPath(ai));
    run.Step(30); // on the way
    NavMeshAgent& agent = *ai.agent;
    ASSERT_FALSE(agent.pathPending);
    const float ahead = agent.destination.z;
    // What the crowd reports this frame, read by the car's per-frame check.
    agent.remainingDistance = GetParam().remaining;
    agent.pathPending = GetParam().pending;
    ai.Update();
    EXPECT_EQ(agent.pathPending, GetParam().newDestination || GetParam().pending);
    run.Step();
    if (GetParam().newDestination) {
        // Worked out from where the car was when it asked: 40 ahead of it.
        EXPECT_NEAR(agent.destination.z, Z(ai) + 40.0f, 1.0f);
        EXPECT_GT(agent.destination.z, ahead + 1.0f);
    } else {
        EXPECT_NEAR(agent.destination.z, ahead, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Remaining, CustomAIEdgeTest,
                         ::testing::Values(EdgeCase{"ExactlyHalfKeepsIt", 0.5f, false, false},
                                           EdgeCase{"JustBelowHalfMovesOn", 0.49f, false, true},
                                           EdgeCase{"ZeroMovesOn", 0.0f, false, true},
                                           EdgeCase{"FarFromItKeepsIt", 12.0f, false, false},
                                           EdgeCase{"WhileAPathIsWorkedOutNothing", 0.1f, true, false}),
                         CaseName());

TEST_F(CustomAITest, KeepsDrivingAlongZFromOneDestinationToTheNext) {
    CustomAI& ai = Car(5.0f, 8.0f);
    run.StepSeconds(3.0f); // up to speed
    const float from = Z(ai);
    float slowest = 1e9f, previous = from;
    for (int frame = 0; frame < 15 * 60; ++frame) {
        run.Step();
        slowest = std::min(slowest, glm::length(ai.agent->velocity));
        EXPECT_GE(Z(ai), previous - 1e-3f); // never back
        previous = Z(ai);
    }
    // 15 s at 8 m/s: through three destinations 40 apart without slowing for any.
    EXPECT_NEAR(Z(ai) - from, 120.0f, 6.0f);
    EXPECT_GT(slowest, 7.0f);
    EXPECT_NEAR(ai.GetTransform().Position().x, 0.0f, 0.3f);
}

TEST_F(CustomAITest, TheSceneMaySetAnotherDistance) {
    GameObject& car = E().CreateObject("Traffic car");
    car.GetTransform().SetPosition({0.0f, 0.0f, 20.0f});
    car.AddComponent<NavMeshAgent>().radius = 1.0f;
    CustomAI& ai = car.AddComponent<CustomAI>();
    ai.NextWaypointDistance = 15.0f;
    ASSERT_TRUE(UntilPath(ai));
    EXPECT_NEAR(ai.agent->destination.z, 35.0f, 0.5f);
}

TEST_F(CustomAITest, MovedByAZoneItSetsOutFromItsNewPlace) {
    CustomAI& ai = Car(10.0f);
    ASSERT_TRUE(UntilPath(ai));
    GameObject& car = ai.GetGameObject();
    car.SetActive(false);
    car.GetTransform().SetPosition({0.0f, 0.0f, 150.0f});
    car.SetActive(true);
    ASSERT_TRUE(UntilPath(ai));
    EXPECT_NEAR(Z(ai), 150.0f, 1.0f);
    EXPECT_NEAR(ai.agent->destination.z, 190.0f, 1.5f);
}

TEST_F(CustomAITest, WithoutAnAgentItStandsStill) {
    GameObject& car = E().CreateObject("Parked");
    car.GetTransform().SetPosition({0.0f, 0.0f, 30.0f});
    CustomAI& ai = car.AddComponent<CustomAI>();
    run.Step(10);
    EXPECT_FALSE(ai.agent);
    EXPECT_FLOAT_EQ(Z(ai), 30.0f);
}

} // namespace
} // namespace vornask::test
