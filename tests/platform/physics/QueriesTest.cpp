// Line and ray casts: the nearest hit, what it reports, and what it passes through.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsTestScene.h"
#include "platform/physics/SphereCollider.h"

namespace vornask::test {
namespace {

TEST(PhysicsQuery, LinecastReportsTheNearestHitWithItsColliderAndBody) {
    PhysicsScene s;
    s.Floor();
    Rigidbody& crate = s.Body<BoxCollider>("Crate", glm::vec3(0, 0.5f, 5), 1.0f, glm::vec3(1.0f));
    // Stands on the same line, with its near face at z = 8.5, so a cast that returned just any hit
    // could report this box instead of the crate.
    s.Body<BoxCollider>("Behind", glm::vec3(0, 0.5f, 9), 1.0f, glm::vec3(1.0f));
    RaycastHit hit;
    ASSERT_TRUE(s.World().Linecast(glm::vec3(0, 0.5f, 0), glm::vec3(0, 0.5f, 20), hit));
    EXPECT_EQ(hit.rigidbody, &crate);
    EXPECT_EQ(hit.collider, crate.GetGameObject().GetComponent<BoxCollider>());
    // The crate is a 1 m cube centred on z = 5, so its near face is at 5 - 0.5 = 4.5, measured
    // from a start at z = 0.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    // The direction has length 2 on purpose: the distance must still come back as 5 metres, not
    // 2.5 multiples of the direction.
    ASSERT_TRUE(s.World().Raycast(glm::vec3(3, 5, 3), glm::vec3(0, -2, 0), 10.0f, hit));
    // The floor has a collider but no Rigidbody, and `hit` still holds the crate from the cast
    // before, so this also needs the old body to be cleared.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Floor");
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_FALSE(s.World().Raycast(glm::vec3(3, 5, 3), glm::vec3(0, -1, 0), 4.9f, hit)); // too short
}

TEST(PhysicsQuery, PassesThroughTriggersAndAnIgnoredBodyUnlessAsked) {
    PhysicsScene s;
    GameObject& zone = s.engine.CreateObject("Zone");
    zone.GetTransform().SetPosition(glm::vec3(0, 0, 3));
    // Spans z = 2 to 4, ahead of both spheres, so it would be the nearest hit if triggers counted.
    zone.AddComponent<BoxCollider>(glm::vec3(2.0f)).isTrigger = true;
    Rigidbody& own = s.Body<SphereCollider>("Own", glm::vec3(0, 0, 6), 1.0f, 0.5f);
    Rigidbody& other = s.Body<SphereCollider>("Other", glm::vec3(0, 0, 9), 1.0f, 0.5f);
    glm::vec3 from(0, 0, 0), to(0, 0, 20);
    RaycastHit hit;
    ASSERT_TRUE(s.World().Linecast(from, to, hit));
    EXPECT_EQ(hit.rigidbody, &own);
    ASSERT_TRUE(s.World().Linecast(from, to, hit, QueryFilter{true, nullptr}));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Zone");
    // With triggers off again and `own` ignored, the cast has to carry on to the next sphere,
    // whose surface starts at z = 8.5.
    ASSERT_TRUE(s.World().Linecast(from, to, hit, QueryFilter{false, &own}));
    EXPECT_EQ(hit.rigidbody, &other);
    EXPECT_FALSE(s.World().Linecast(glm::vec3(5, 0, 0), glm::vec3(5, 0, 20)));
}

TEST(PhysicsQuery, FindsTheChildColliderHitAndCollidersAddedThisFrame) {
    PhysicsScene s;
    // Lets the world run before the car exists, so its colliders arrive between steps.
    s.t.Step(3);
    GameObject& car = s.engine.CreateObject("Car");
    car.AddComponent<Rigidbody>().useGravity = false;
    for (float x : {-2.0f, 2.0f}) {
        GameObject& part = car.CreateChild(x < 0 ? "Left" : "Right");
        part.GetTransform().SetLocalPosition(glm::vec3(x, 0, 0));
        part.AddComponent<BoxCollider>(glm::vec3(1.0f));
    }
    RaycastHit hit;
    ASSERT_TRUE(s.World().Linecast(glm::vec3(2, 5, 0), glm::vec3(2, -5, 0), hit)); // no step ran yet
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Right");
    ASSERT_TRUE(s.World().Linecast(glm::vec3(-2, 5, 0), glm::vec3(-2, -5, 0), hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Left");
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

} // namespace
} // namespace vornask::test
