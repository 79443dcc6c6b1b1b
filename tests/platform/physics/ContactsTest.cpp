// Trigger volumes and collision starts: who is told, how often, and with what.
#include <ostream>

#include <gtest/gtest.h>

#include "platform/physics/PhysicsTestScene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace vornask::test {
namespace {

// A static box trigger named `name` centred at `position`.
ContactLog& Trigger(PhysicsScene& s, const std::string& name, glm::vec3 position, glm::vec3 size,
                    float yawDegrees = 0.0f) {
    GameObject& gate = s.engine.CreateObject(name);
    gate.GetTransform().SetPosition(position);
    gate.GetTransform().SetEulerAngles(glm::vec3(0, yawDegrees, 0));
    gate.AddComponent<BoxCollider>(size).isTrigger = true;
    return gate.AddComponent<ContactLog>();
}

TEST(PhysicsTrigger, FiresOnceOnBothObjectsWhenABodyPassesThroughAndDoesNotStopIt) {
    PhysicsScene s;
    ContactLog& gate = Trigger(s, "Gate", glm::vec3(0, 5, 0), glm::vec3(4, 1, 4));
    Rigidbody& ball = s.Body<SphereCollider>("Ball", glm::vec3(0, 10, 0), 1.0f, 0.3f);
    ContactLog& ballLog = ball.GetGameObject().AddComponent<ContactLog>();
    s.Run(2.0f); // falls through the gate and on
    EXPECT_EQ(gate.lines, std::vector<std::string>{"TriggerEnter:Ball"});
    EXPECT_EQ(ballLog.lines, std::vector<std::string>{"TriggerEnter:Gate"});
    EXPECT_NEAR(ball.Velocity().y, -9.81f * 2.0f, 0.2f); // nothing held it back
}

struct OverlapCase {
    const char* name;
    glm::vec3 spot; // where a kinematic ball is brought, metres
    int expected;   // trigger entries
};
void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }


class PhysicsTriggerOverlap : public ::testing::TestWithParam<OverlapCase> {};

// The trigger is a thin wall turned 45° about the vertical: it runs from (-2.1, 2.1) to
// (2.1, -2.1) in x and z, and its bounding box covers x and z from -2.2 to 2.2. A ball in a
// corner of that box far from the wall is inside the bounds but not the shape.
TEST_P(PhysicsTriggerOverlap, CountsTheShapeNotItsBoundingBox) {
    PhysicsScene s;
    ContactLog& wall = Trigger(s, "Wall", glm::vec3(0, 0, 0), glm::vec3(6, 2, 0.2f), 45.0f);
    GameObject& ball = s.engine.CreateObject("Ball");
    ball.GetTransform().SetPosition(glm::vec3(10, 0, 10));
    ball.AddComponent<SphereCollider>(0.2f);
    ball.AddComponent<Rigidbody>().isKinematic = true;
    s.t.Step(6);
    ball.GetTransform().SetPosition(GetParam().spot);
    s.t.Step(12);
    EXPECT_EQ(wall.Count("TriggerEnter:Ball"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Spots, PhysicsTriggerOverlap,
                         ::testing::Values(OverlapCase{"OnTheWall", glm::vec3(0, 0, 0), 1},
                                           OverlapCase{"AtItsEnd", glm::vec3(1.9f, 0, -1.9f), 1},
                                           OverlapCase{"InsideTheBoundsOnly", glm::vec3(1.8f, 0, 1.8f), 0},
                                           OverlapCase{"Outside", glm::vec3(4, 0, 4), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsTrigger, FiresAgainOnEachNewEntryOfAKinematicBody) {
    PhysicsScene s;
    ContactLog& zone = Trigger(s, "Zone", glm::vec3(0, 0, 0), glm::vec3(2, 2, 2));
    GameObject& mover = s.engine.CreateObject("Mover");
    mover.AddComponent<BoxCollider>(glm::vec3(0.5f));
    mover.AddComponent<Rigidbody>().isKinematic = true;
    for (float x : {5.0f, 0.0f, 0.3f, 5.0f, 0.0f}) { // in, wander inside, out, in again
        mover.GetTransform().SetPosition(glm::vec3(x, 0, 0));
        s.t.Step(6);
    }
    EXPECT_EQ(zone.Count("TriggerEnter:Mover"), 2);
}

TEST(PhysicsTrigger, ATriggerCarriedByAKinematicBodyFindsDynamicBodies) {
    PhysicsScene s;
    s.Floor();
    // A walker: a kinematic body whose child carries a trigger around it.
    GameObject& walker = s.engine.CreateObject("Walker");
    walker.GetTransform().SetPosition(glm::vec3(-6, 1, 0));
    walker.AddComponent<CapsuleCollider>(0.3f, 1.8f);
    walker.AddComponent<Rigidbody>().isKinematic = true;
    GameObject& zone = walker.CreateChild("Zone");
    zone.AddComponent<SphereCollider>(1.5f).isTrigger = true;
    ContactLog& zoneLog = zone.AddComponent<ContactLog>();
    ContactLog& walkerLog = walker.AddComponent<ContactLog>();
    Rigidbody& crate = s.Body<BoxCollider>("Crate", glm::vec3(0, 0.5f, 0), 1.0f, glm::vec3(1.0f));
    s.Run(1.0f);
    for (int i = 0; i < 180; ++i) { // walks past the crate
        walker.GetTransform().Translate(glm::vec3(12.0f / 180.0f, 0, 0), true);
        s.t.Step();
    }
    EXPECT_EQ(zoneLog.Count("TriggerEnter:Crate"), 1);
    EXPECT_EQ(walkerLog.Count("TriggerEnter:Crate"), 1); // the carrying body hears it too
    EXPECT_EQ(zone.GetComponent<SphereCollider>()->AttachedRigidbody(), walker.GetComponent<Rigidbody>());
    (void)crate;
}

TEST(PhysicsCollision, ABoxLandingOnTheFloorStartsOneContactOnEachSide) {
    PhysicsScene s;
    ContactLog& floorLog = s.Floor().AddComponent<ContactLog>();
    Rigidbody& box = s.Body<BoxCollider>("Box", glm::vec3(0, 2, 0), 4.0f, glm::vec3(1.0f));
    ContactLog& boxLog = box.GetGameObject().AddComponent<ContactLog>();
    s.Run(3.0f); // lands and rests
    EXPECT_EQ(boxLog.lines, std::vector<std::string>{"CollisionEnter:Floor"});
    EXPECT_EQ(floorLog.lines, std::vector<std::string>{"CollisionEnter:Box"});
    const Collision& hit = boxLog.collisions.at(0);
    EXPECT_EQ(hit.rigidbody, nullptr); // the floor is static
    EXPECT_EQ(hit.thisCollider, box.GetGameObject().GetComponent<BoxCollider>());
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_GT(hit.contacts[0].normal.y, 0.99f);     // from the floor toward the box
    EXPECT_LT(hit.relativeVelocity.y, -5.0f);       // it came down at about 6 m/s
    EXPECT_GT(hit.impulse.y, 0.0f);
    EXPECT_LT(floorLog.collisions.at(0).contacts[0].normal.y, -0.99f);
    EXPECT_EQ(floorLog.collisions.at(0).rigidbody, &box);
}

TEST(PhysicsCollision, EachBounceIsANewContact) {
    PhysicsScene s;
    s.Floor().GetComponent<BoxCollider>()->bounciness = 1.0f;
    Rigidbody& ball = s.Body<SphereCollider>("Ball", glm::vec3(0, 3, 0), 1.0f, 0.25f);
    ball.GetGameObject().GetComponent<SphereCollider>()->bounciness = 0.8f;
    ContactLog& log = ball.GetGameObject().AddComponent<ContactLog>();
    int bounces = 0;
    float lastVy = 0.0f;
    for (int i = 0; i < 180; ++i) {
        s.t.Step();
        float vy = ball.Velocity().y;
        if (lastVy < -1.0f && vy > 1.0f) ++bounces; // a clear reversal, not resting jitter
        lastVy = vy;
    }
    EXPECT_GE(bounces, 2);
    EXPECT_EQ(log.Count("CollisionEnter:Floor"), bounces);
}

TEST(PhysicsCollision, ReachesTheBodysObjectAndTheChildCollidersObject) {
    PhysicsScene s;
    ContactLog& floorLog = s.Floor().AddComponent<ContactLog>();
    GameObject& car = s.engine.CreateObject("Car");
    car.GetTransform().SetPosition(glm::vec3(0, 2, 0));
    car.AddComponent<Rigidbody>().mass = 10.0f;
    ContactLog& carLog = car.AddComponent<ContactLog>();
    GameObject& bumper = car.CreateChild("Bumper");
    bumper.GetTransform().SetLocalPosition(glm::vec3(0, -0.5f, 0));
    bumper.AddComponent<BoxCollider>(glm::vec3(2, 0.4f, 1));
    ContactLog& bumperLog = bumper.AddComponent<ContactLog>();
    s.Run(2.0f);
    EXPECT_EQ(carLog.Count("CollisionEnter:Floor"), 1);
    EXPECT_EQ(bumperLog.Count("CollisionEnter:Floor"), 1);
    EXPECT_EQ(floorLog.lines, std::vector<std::string>{"CollisionEnter:Car"}); // the body's object, once
    EXPECT_EQ(floorLog.collisions.at(0).collider, bumper.GetComponent<BoxCollider>());
}

class Throws : public Component {
    VORNASK_COMPONENT(Throws)
public:
    void OnCollisionEnter(const Collision&) override { throw std::runtime_error("boom"); }
};

TEST(PhysicsCollision, AnExceptionInAHandlerIsLoggedAndTheOtherSideStillHears) {
    PhysicsScene s;
    ContactLog& floorLog = s.Floor().AddComponent<ContactLog>();
    Rigidbody& box = s.Body<BoxCollider>("Box", glm::vec3(0, 1, 0), 1.0f, glm::vec3(1.0f));
    box.GetGameObject().AddComponent<Throws>();
    s.Run(1.0f);
    EXPECT_EQ(floorLog.Count("CollisionEnter:Box"), 1);
    ASSERT_EQ(s.t.Problems().size(), 1u);
    EXPECT_NE(s.t.Problems()[0].find("Throws.OnCollisionEnter"), std::string::npos);
}

} // namespace
} // namespace vornask::test
