// Agents on the test road: reaching a destination along the path, braking or not at the
// end, destinations off the mesh, re-activation after a move, avoiding one another,
// copies, a kinematic body carried along, and scenes with no mesh.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/nav/NavTestScene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTestScene.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

// One point on each leg of the road, so that a path between them has to take the corner.
const glm::vec3 kStart(0.0f, 0.0f, 2.0f);
const glm::vec3 kRoundTheBend(50.0f, 0.0f, kCornerZ);

// The path from kStart to kRoundTheBend hugs the inside of the bend.
float PathRoundTheBend() {
    // The mesh ends one agent radius inside the road's edge, so the inner corner is shifted by
    // that radius on both axes. The shortest path is then two straight lines meeting at this
    // point.
    const glm::vec3 inner(kHalfWidth - kTestRadius, 0.0f, kCornerZ - kHalfWidth + kTestRadius);
    return glm::distance(kStart, inner) + glm::distance(inner, kRoundTheBend);
}

TEST(NavMeshAgentMove, ReachesADestinationRoundTheBendAndMeasuresWhatIsLeftAlongThePath) {
    NavScene s;
    NavMeshAgent& agent = s.Agent("Car", kStart, 8.0f);
    s.Run(0.1f);
    EXPECT_TRUE(agent.isOnNavMesh);
    ASSERT_TRUE(agent.SetDestination(kRoundTheBend));
    // Accepting a destination does not yet give a path. The path is worked out during a later
    // step, which is why the test runs briefly before reading hasPath and the distance.
    EXPECT_TRUE(agent.pathPending);
    s.Run(0.05f);
    EXPECT_FALSE(agent.pathPending);
    EXPECT_TRUE(agent.hasPath);
    // Along the path, not as the crow flies (that is about 78 m).
    EXPECT_NEAR(agent.remainingDistance, PathRoundTheBend(), 1.5f);

    // At 8 m/s the agent covers about 24 m here, still on the first straight. That matters because
    // the straight-line distance from the start equals the path walked just until the corner.
    s.Run(3.0f); // still on the north leg
    const float walked = glm::distance(kStart, NavScene::Where(agent));
    EXPECT_NEAR(agent.remainingDistance, PathRoundTheBend() - walked, 1.5f);

    ASSERT_TRUE(s.RunUntil([&] { return NavScene::Arrived(agent); }, 30.0f));
    EXPECT_LT(FlatDistance(NavScene::Where(agent), kRoundTheBend), 0.6f);
    // Arrival already counts a little short of the end, hence the looser 0.6 above. The extra two
    // seconds let the agent settle, and the limit tightens to 0.3.
    s.Run(2.0f); // it stops there
    EXPECT_LT(Flat(agent.velocity), 0.2f);
    EXPECT_LT(FlatDistance(NavScene::Where(agent), kRoundTheBend), 0.3f);
    EXPECT_LT(agent.remainingDistance, 0.3f);
}

struct BrakingCase {
    std::string name;
    bool autoBraking;
    float lowestShare;  // of its speed, when under 0.5 m from the end
    float highestShare;
};

class NavMeshAgentBraking : public ::testing::TestWithParam<BrakingCase> {};

// The speed is read on the very step at which arrival is first seen. Running on before reading it
// would measure what happens after the end instead.
TEST_P(NavMeshAgentBraking, SpeedAtTheEnd) {
    NavScene s;
    const float speed = 6.0f;
    NavMeshAgent& agent = s.Agent("Car", kStart, speed);
    agent.autoBraking = GetParam().autoBraking;
    s.Run(0.1f);
    ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 40.0f}));
    ASSERT_TRUE(s.RunUntil([&] { return NavScene::Arrived(agent); }, 20.0f));
    EXPECT_GE(Flat(agent.velocity), GetParam().lowestShare * speed);
    EXPECT_LE(Flat(agent.velocity), GetParam().highestShare * speed);
}

// At 6 m/s the bounds are 0 to 3 m/s with braking and 5.4 to 6.3 m/s without.
INSTANTIATE_TEST_SUITE_P(Cases, NavMeshAgentBraking,
                         ::testing::Values(BrakingCase{"Braking", true, 0.0f, 0.5f},
                                           BrakingCase{"NoBraking", false, 0.9f, 1.05f}),
                         CaseName{});

TEST(NavMeshAgentMove, WithoutBrakingANewPointEachArrivalKeepsItGoingAtSpeed) {
    NavScene s;
    NavMeshAgent& agent = s.Agent("Car", kStart, 6.0f);
    agent.autoBraking = false;
    s.Run(0.1f);
    agent.SetDestination(NavScene::Where(agent) + glm::vec3(0, 0, 10));
    float slowest = 1e9f;
    int legs = 0;
    // The run-up is kept out of the minimum, since the agent starts from rest. In 1.5 s it covers
    // at most 9 of the first 10 m, so the first arrival still falls inside the loop.
    s.Run(1.5f); // up to speed
    // Goes one step at a time so that the next point is set before the step after an arrival. The
    // frame limit ends the loop if arrivals stop coming, and the count of legs then fails the
    // test.
    for (int frame = 0; frame < 300 && legs < 3; ++frame) {
        if (NavScene::Arrived(agent)) {
            agent.SetDestination(NavScene::Where(agent) + glm::vec3(0, 0, 10));
            ++legs;
        }
        slowest = std::min(slowest, Flat(agent.velocity));
        s.t.Step();
    }
    EXPECT_EQ(legs, 3);
    EXPECT_GT(slowest, 0.9f * 6.0f);
}

struct OffMeshCase {
    std::string name;
    glm::vec3 target;
    glm::vec3 nearest; // on the mesh
};

class NavMeshAgentOffMesh : public ::testing::TestWithParam<OffMeshCase> {};

TEST_P(NavMeshAgentOffMesh, EndsAtTheNearestPointOfTheMesh) {
    NavScene s;
    NavMeshAgent& agent = s.Agent("Car", {0.0f, 0.0f, 30.0f}, 8.0f);
    s.Run(0.1f);
    ASSERT_TRUE(agent.SetDestination(GetParam().target));
    // The destination reads back as the point on the mesh that was chosen, not as the target that
    // was passed in.
    EXPECT_LT(FlatDistance(agent.destination, GetParam().nearest), 0.35f);
    ASSERT_TRUE(s.RunUntil([&] { return NavScene::Arrived(agent); }, 30.0f));
    s.Run(1.0f);
    EXPECT_LT(FlatDistance(NavScene::Where(agent), GetParam().nearest), 0.5f);
}

// The expected points lie one agent radius inside the road's edges. A target beside the road keeps
// its z and is pulled in sideways, one behind or past the end is pulled in lengthwise, and one
// overhead just loses its height.
INSTANTIATE_TEST_SUITE_P(
    Targets, NavMeshAgentOffMesh,
    ::testing::Values(OffMeshCase{"BesideTheRoad", {25.0f, 0.0f, 20.0f}, {kHalfWidth - kTestRadius, 0.0f, 20.0f}},
                      OffMeshCase{"FarBehind", {0.0f, 0.0f, -300.0f}, {0.0f, 0.0f, kTestRadius}},
                      OffMeshCase{"HighAbove", {0.0f, 40.0f, 10.0f}, {0.0f, 0.0f, 10.0f}},
                      OffMeshCase{"PastTheEastEnd", {120.0f, 0.0f, 60.0f}, {kEastEnd - kTestRadius, 0.0f, 60.0f}}),
    CaseName{});

TEST(NavMeshAgentPlace, ReactivatedAfterAMoveItTakesUpTheNewPlaceWithNoPath) {
    NavScene s;
    NavMeshAgent& agent = s.Agent("Traffic", kStart, 8.0f);
    s.Run(0.1f);
    agent.SetDestination({0.0f, 0.0f, 50.0f});
    s.Run(1.0f);
    GameObject& car = agent.GetGameObject();
    // Switching the object off and on takes effect inside the call: the checks on isOnNavMesh come
    // with no step in between.
    car.SetActive(false);
    EXPECT_FALSE(agent.isOnNavMesh);
    car.GetTransform().SetPosition({30.0f, 0.5f, 61.0f}); // the east leg, a little above the road
    car.SetActive(true);
    EXPECT_TRUE(agent.isOnNavMesh);
    EXPECT_FALSE(agent.hasPath);
    // With no path on the mesh the distance is exactly zero, unlike an agent that has no mesh, for
    // which it is infinite.
    EXPECT_EQ(agent.remainingDistance, 0.0f);
    EXPECT_LT(glm::distance(NavScene::Where(agent), glm::vec3(30.0f, 0.0f, 61.0f)), 0.1f); // put on the mesh
    // Steps on after the move, because an old position kept for the agent would show up once a
    // step writes it back to the transform.
    s.Run(0.5f);
    EXPECT_LT(FlatDistance(NavScene::Where(agent), {30.0f, 0.0f, 61.0f}), 0.5f); // not back where it was
    ASSERT_TRUE(agent.SetDestination({50.0f, 0.0f, 61.0f}));
    ASSERT_TRUE(s.RunUntil([&] { return NavScene::Arrived(agent); }, 10.0f));
    EXPECT_LT(FlatDistance(NavScene::Where(agent), {50.0f, 0.0f, 61.0f}), 0.6f);
}

TEST(NavMeshAgentPlace, WarpMovesItAtOnceAndFarFromTheMeshNothingMoves) {
    NavScene s;
    NavMeshAgent& agent = s.Agent("Car", kStart);
    s.Run(0.1f);
    EXPECT_TRUE(agent.Warp({40.0f, 0.0f, 59.0f}));
    EXPECT_LT(glm::distance(NavScene::Where(agent), glm::vec3(40.0f, 0.0f, 59.0f)), 0.1f);
    // A failed warp is not without effect: the agent counts as off the mesh afterwards, and one
    // problem is logged.
    EXPECT_FALSE(agent.Warp({40.0f, 0.0f, 200.0f}));
    EXPECT_FALSE(agent.isOnNavMesh);
    EXPECT_EQ(s.t.Problems().size(), 1u);
}

TEST(NavMeshAgentPlace, TurnsItsObjectTowardsItsVelocityAtItsAngularSpeed) {
    NavScene s;
    NavMeshAgent& agent = s.Agent("Car", {0.0f, 0.0f, 10.0f}, 4.0f);
    agent.angularSpeed = 90.0f;
    agent.GetGameObject().GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f}); // facing -Z
    s.Run(0.1f);
    agent.SetDestination({0.0f, 0.0f, 50.0f});
    s.Run(1.0f);
    const glm::vec3 forward = agent.GetGameObject().GetTransform().Forward();
    // The object starts out facing -Z, so -forward.z is the cosine of the angle turned so far: 1
    // at the start, 0 after 90 degrees. The clamp keeps rounding just past 1 from making acos
    // return NaN.
    const float turned = glm::degrees(std::acos(std::clamp(-forward.z, -1.0f, 1.0f)));
    EXPECT_NEAR(turned, 90.0f, 12.0f); // a second at 90 degrees a second, from when it set off
    // The turn must be about the vertical axis alone, without tipping the object.
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    // The half turn needs 2 s at 90 degrees a second, and 3 s have passed by now. A z above 0.99
    // means within about 8 degrees of +Z.
    s.Run(2.0f);
    EXPECT_GT(agent.GetGameObject().GetTransform().Forward().z, 0.99f);
}

TEST(NavMeshAgentPlace, IsStoppedHoldsTheAgentAndKeepsItsPath) {
    NavScene s;
    NavMeshAgent& agent = s.Agent("Car", kStart, 6.0f);
    s.Run(0.1f);
    agent.SetDestination({0.0f, 0.0f, 50.0f});
    s.Run(2.0f);
    agent.isStopped = true;
    // Leaves time to slow down before the position is noted, so that the next second measures
    // holding still and not braking.
    s.Run(2.0f);
    const glm::vec3 held = NavScene::Where(agent);
    s.Run(1.0f);
    EXPECT_LT(glm::distance(NavScene::Where(agent), held), 0.05f);
    EXPECT_LT(Flat(agent.velocity), 0.05f);
    EXPECT_TRUE(agent.hasPath);
    // The way is straight along +Z, so what is left is 50 minus the agent's z. The distance has to
    // stay right while the agent is held.
    EXPECT_NEAR(agent.remainingDistance, 50.0f - held.z, 0.5f);
    // Clearing the flag is enough to go on. No new destination is set, so the agent must still
    // have the old one.
    agent.isStopped = false;
    EXPECT_TRUE(s.RunUntil([&] { return NavScene::Arrived(agent); }, 15.0f));
}

TEST(NavMeshAgentCrowd, TwoAgentsHeadOnPassWithoutOverlapping) {
    NavScene s;
    NavMeshAgent& north = s.Agent("North", {0.0f, 0.0f, 5.0f}, 5.0f);
    NavMeshAgent& south = s.Agent("South", {0.0f, 0.0f, 45.0f}, 5.0f);
    // The closest permitted approach follows from these radii: 0.95 * (0.8 + 0.8) = 1.52 m between
    // centres. Both agents travel along x = 0, so without avoidance they would meet in the middle.
    north.radius = south.radius = 0.8f;
    s.Run(0.1f);
    north.SetDestination({0.0f, 0.0f, 45.0f});
    south.SetDestination({0.0f, 0.0f, 5.0f});
    float closest = 1e9f;
    for (int frame = 0; frame < 15 * 60 && !(NavScene::Arrived(north) && NavScene::Arrived(south)); ++frame) {
        // The distance is sampled after every step, since an overlap in passing could be over
        // within a few of them.
        s.t.Step();
        closest = std::min(closest, FlatDistance(NavScene::Where(north), NavScene::Where(south)));
    }
    EXPECT_TRUE(NavScene::Arrived(north) && NavScene::Arrived(south));
    EXPECT_GE(closest, 0.95f * (north.radius + south.radius));
}

TEST(NavMeshAgentCrowd, FortyAgentsJoinAndABigOneLaterAllKeepGoing) {
    NavScene s;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 40; ++i) {
        // Lays the agents out in ten rows of four: x runs from -3 to 3 in steps of 2, and z from 2
        // to 13.7 in steps of 1.3.
        const float x = -3.0f + 2.0f * static_cast<float>(i % 4), z = 2.0f + 1.3f * static_cast<float>(i / 4);
        agents.push_back(&s.Agent("Agent" + std::to_string(i), {x, 0.0f, z}, 3.0f));
    }
    s.Run(0.1f);
    for (NavMeshAgent* a : agents) {
        ASSERT_TRUE(a->isOnNavMesh) << a->GetGameObject().Name();
        // Each agent gets a point 30 m ahead of its own place, so that they move side by side
        // rather than crowd around one spot.
        a->SetDestination(NavScene::Where(*a) + glm::vec3(0.0f, 0.0f, 30.0f));
    }
    s.Run(1.0f);
    NavMeshAgent& bus = s.Agent("Bus", {0.0f, 0.0f, 50.0f}, 3.0f);
    bus.radius = 2.0f; // larger than the crowd was made for
    s.Run(0.1f);
    ASSERT_TRUE(bus.isOnNavMesh);
    bus.SetDestination({20.0f, 0.0f, 60.0f});
    s.Run(1.0f);
    // Taking in the larger agent must not cost the others their paths. The speed is checked too,
    // because an agent could keep its path and yet stand still.
    for (NavMeshAgent* a : agents) {
        EXPECT_TRUE(a->hasPath) << a->GetGameObject().Name();
        EXPECT_GT(Flat(a->velocity), 0.5f) << a->GetGameObject().Name();
    }
    EXPECT_TRUE(s.RunUntil([&] { return NavScene::Arrived(bus); }, 20.0f));
}

TEST(NavMeshAgentCopy, ACopyJoinsOnItsOwnWithTheSettingsAndNotThePath) {
    NavScene s;
    GameObject& prefab = s.engine.CreateTemplate("TrafficCar");
    // Settings are made on the template's component, which stays off the mesh itself. They have to
    // reach the copy, which then joins from its own position.
    NavMeshAgent& original = prefab.AddComponent<NavMeshAgent>();
    original.speed = 7.0f;
    original.radius = 1.1f;
    original.autoBraking = false;
    // glm's quaternion constructor takes w first, so this is the identity rotation.
    GameObject& first = s.engine.Instantiate(prefab, {0.0f, 0.0f, 10.0f}, glm::quat(1, 0, 0, 0));
    s.Run(0.1f);
    EXPECT_FALSE(original.isOnNavMesh); // a template takes no part
    NavMeshAgent& copy = *first.GetComponent<NavMeshAgent>();
    EXPECT_TRUE(copy.isOnNavMesh);
    EXPECT_EQ(copy.speed, 7.0f);
    EXPECT_EQ(copy.radius, 1.1f);
    EXPECT_FALSE(copy.autoBraking);
    ASSERT_TRUE(copy.SetDestination({0.0f, 0.0f, 40.0f}));
    s.Run(0.5f);

    // A copy of a live agent: its own slot, no path of its own yet.
    GameObject& second = s.engine.Instantiate(first, {30.0f, 0.0f, 60.0f}, glm::quat(1, 0, 0, 0));
    s.Run(0.1f);
    NavMeshAgent& copyOfCopy = *second.GetComponent<NavMeshAgent>();
    EXPECT_TRUE(copyOfCopy.isOnNavMesh);
    EXPECT_FALSE(copyOfCopy.hasPath);
    // The original must keep its path as well: a copy that shared the original's place in the
    // crowd could disturb it.
    EXPECT_TRUE(copy.hasPath);
    EXPECT_LT(FlatDistance(NavScene::Where(copyOfCopy), {30.0f, 0.0f, 60.0f}), 0.1f);
    ASSERT_TRUE(copyOfCopy.SetDestination({55.0f, 0.0f, 60.0f}));
    EXPECT_TRUE(s.RunUntil([&] { return NavScene::Arrived(copy) && NavScene::Arrived(copyOfCopy); }, 15.0f));
}

TEST(NavMeshAgentPhysics, AKinematicBodyIsCarriedAndPushesWhatItMeets) {
    NavScene s;
    GameObject& floor = s.engine.CreateObject("Floor");
    // The floor is 1 m thick, so centring it at -0.5 puts its top at y = 0, where the crate's 1 m
    // cube rests with its centre at 0.5.
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<BoxCollider>(glm::vec3(200.0f, 1.0f, 200.0f));
    NavMeshAgent& car = s.Agent("Traffic", {0.0f, 0.5f, 4.0f}, 6.0f);
    // Half the height of the 1 m box, so that the box stands on the ground instead of sinking into
    // it.
    car.baseOffset = 0.5f;
    car.GetGameObject().AddComponent<BoxCollider>(glm::vec3(1.8f, 1.0f, 4.0f));
    // The flag is set before the first step runs; an agent whose body is left dynamic gets
    // reported, as the next test shows.
    car.GetGameObject().AddComponent<Rigidbody>().isKinematic = true;
    GameObject& crate = s.engine.CreateObject("Crate");
    crate.GetTransform().SetPosition({0.0f, 0.5f, 20.0f});
    crate.AddComponent<BoxCollider>(glm::vec3(1.0f));
    Rigidbody& crateBody = crate.AddComponent<Rigidbody>();
    crateBody.mass = 50.0f;
    ContactLog& hits = crate.AddComponent<ContactLog>();
    s.Run(0.2f);
    EXPECT_NEAR(NavScene::Where(car).y, 0.5f, 0.03f); // baseOffset above the ground
    car.SetDestination({0.0f, 0.0f, 40.0f});
    // At 6 m/s this allows for about 36 m, well past the crate 16 m ahead. The crate lies on the
    // straight line to the destination, so the car has to meet it.
    s.Run(6.0f);
    EXPECT_GE(hits.Count("CollisionEnter:Traffic"), 1);
    EXPECT_GT(FlatDistance(crate.GetTransform().Position(), {0.0f, 0.5f, 20.0f}), 1.0f);
    EXPECT_TRUE(s.t.Problems().empty());
}

TEST(NavMeshAgentPhysics, ADynamicBodyOnTheAgentIsReported) {
    NavScene s;
    GameObject& object = s.engine.CreateObject("Wrong");
    object.AddComponent<BoxCollider>(glm::vec3(1.0f));
    object.AddComponent<Rigidbody>();
    object.AddComponent<NavMeshAgent>();
    s.Run(0.1f);
    // Several steps must still yield a single report. ASSERT is needed because the next line reads
    // the first entry.
    ASSERT_EQ(s.t.Problems().size(), 1u);
    EXPECT_NE(s.t.Problems()[0].find("not kinematic"), std::string::npos);
}

TEST(NavMeshAgentNoMesh, AgentsWaitWhereTheyAreLoggedOnceAndGoWhenAMeshComes) {
    NavScene s(false);
    NavMeshAgent& a = s.Agent("A", {0.0f, 0.0f, 5.0f});
    NavMeshAgent& b = s.Agent("B", {1.0f, 0.0f, 8.0f});
    // False means that no path could be started, yet the request is kept. That is why the agent
    // sets off further down without being asked again.
    EXPECT_FALSE(a.SetDestination({0.0f, 0.0f, 30.0f}));
    EXPECT_TRUE(a.pathPending); // the request waits
    s.Run(1.0f);
    EXPECT_FALSE(a.isOnNavMesh);
    EXPECT_FALSE(b.isOnNavMesh);
    EXPECT_EQ(NavScene::Where(a), glm::vec3(0.0f, 0.0f, 5.0f));
    // Without a mesh the distance is unknown, and infinity keeps it from being taken for an
    // arrival.
    EXPECT_TRUE(std::isinf(b.remainingDistance));
    // Two agents are waiting, but the missing mesh is logged once, not once for each agent.
    ASSERT_EQ(s.t.Problems().size(), 1u);
    EXPECT_NE(s.t.Problems()[0].find("no navigation mesh"), std::string::npos);

    // Adding the surface brings the waiting agents in at once: both checks below pass without a
    // step.
    s.Surface();
    EXPECT_TRUE(a.isOnNavMesh);
    EXPECT_TRUE(b.isOnNavMesh);
    EXPECT_TRUE(s.RunUntil([&] { return NavScene::Arrived(a); }, 15.0f));
    EXPECT_LT(FlatDistance(NavScene::Where(a), {0.0f, 0.0f, 30.0f}), 0.6f);
}

TEST(NavMeshAgentNoMesh, WhenTheSurfaceGoesItsAgentsStopWhereTheyAre) {
    NavScene s(false);
    NavMeshSurface& surface = s.Surface();
    NavMeshAgent& agent = s.Agent("Car", kStart);
    s.Run(0.1f);
    agent.SetDestination({0.0f, 0.0f, 50.0f});
    s.Run(1.0f);
    // The crowd goes away with its surface inside this call, before another step is run.
    surface.GetGameObject().SetActive(false);
    EXPECT_FALSE(agent.isOnNavMesh);
    EXPECT_EQ(NavMeshSystem::Of(s.engine).CrowdCount(), 0u);
    const glm::vec3 left = NavScene::Where(agent);
    s.Run(1.0f);
    // Compared exactly, with no tolerance: once off the mesh, the agent's transform must not be
    // written at all.
    EXPECT_EQ(NavScene::Where(agent), left);
    // The agent goes back to waiting instead of being forgotten, the same state from which agents
    // join when a mesh appears.
    EXPECT_EQ(NavMeshSystem::Of(s.engine).WaitingCount(), 1u);
}

TEST(NavMeshAgentNoMesh, UnloadingADriveSceneWithItsMeshAndItsAgentsIsQuiet) {
    NavScene s(false);
    s.t.AddScene("Streets", [&](Scene& scene) {
        NavMeshSurface::Create(scene, LRoadMesh());
        GameObject& car = scene.CreateObject("Traffic");
        car.GetTransform().SetPosition(kStart);
        car.AddComponent<NavMeshAgent>();
    });
    s.t.AddScene("Garage", [](Scene& scene) { scene.CreateObject("Stand"); });
    s.t.LoadNow("Streets");
    s.Run(0.2f);
    // Makes sure that there was a crowd to begin with; otherwise the zero counts after the unload
    // would prove nothing.
    ASSERT_EQ(NavMeshSystem::Of(s.engine).CrowdCount(), 1u);
    s.t.LoadNow("Garage");
    s.Run(0.2f);
    EXPECT_EQ(NavMeshSystem::Of(s.engine).CrowdCount(), 0u);
    // The agent is destroyed along with the mesh, so it must not be left behind in the waiting
    // list, nor log a missing mesh on its way out.
    EXPECT_EQ(NavMeshSystem::Of(s.engine).WaitingCount(), 0u);
    EXPECT_TRUE(s.t.Problems().empty());
}

} // namespace
} // namespace vornask::test
