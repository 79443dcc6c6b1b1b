// A car in the world: driving into a trigger box fires OnTriggerEnter once, hitting a
// wall fires OnCollisionEnter once a hit, and copies of a car template drive on their own.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsTestScene.h"
#include "platform/vehicle/CarTestScene.h"

namespace vornask::test {
namespace {

TEST(VehicleContacts, DrivingThroughATriggerBoxFiresOnceOnTheBoxAndOnTheCar) {
    CarScene s;
    s.Ground();
    GameObject& gate = s.engine.CreateObject("Gate");
    gate.GetTransform().SetPosition(glm::vec3(0, 1.5f, 40));
    gate.AddComponent<BoxCollider>(glm::vec3(12, 3, 2)).isTrigger = true;
    ContactLog& gateLog = gate.AddComponent<ContactLog>();
    CarParts car = s.Car();
    ContactLog& carLog = car.root->AddComponent<ContactLog>();
    s.Axis("throttle", 0.6f);
    s.Seconds(6.0f);
    ASSERT_GT(car.root->GetTransform().Position().z, 60.0f); // well past it
    EXPECT_EQ(gateLog.Count("TriggerEnter:TestCar"), 1);
    EXPECT_EQ(carLog.Count("TriggerEnter:Gate"), 1);
    EXPECT_EQ(gateLog.lines.size(), 1u);
}

TEST(VehicleContacts, EachHitOnAWallIsOneCollision) {
    CarScene s;
    s.Ground();
    GameObject& wall = s.engine.CreateObject("Wall");
    wall.GetTransform().SetPosition(glm::vec3(0, 1.5f, 25));
    wall.AddComponent<BoxCollider>(glm::vec3(20, 3, 1));
    ContactLog& wallLog = wall.AddComponent<ContactLog>();
    CarParts car = s.Car();
    ContactLog& carLog = car.root->AddComponent<ContactLog>();
    for (int hit = 0; hit < 2; ++hit) {
        s.ReleaseAll();
        s.Axis("throttle", 0.8f);
        s.Seconds(4.0f); // into the wall, and pushing against it
        s.ReleaseAll();
        s.Axis("brake", 1.0f);
        s.Seconds(2.5f); // back off
        EXPECT_LT(car.root->GetTransform().Position().z, 18.0f);
        EXPECT_EQ(wallLog.Count("CollisionEnter:TestCar"), hit + 1);
        EXPECT_EQ(carLog.Count("CollisionEnter:Wall"), hit + 1);
    }
    ASSERT_FALSE(carLog.collisions.empty());
    EXPECT_GT(carLog.collisions[0].relativeVelocity.z, 5.0f); // it came in at speed, toward +z
    EXPECT_EQ(carLog.collisions[0].rigidbody, nullptr);
}

TEST(VehicleContacts, CopiesOfACarTemplateDriveOnTheirOwn) {
    CarScene s;
    s.Ground();
    GameObject& model = CarBuilder::BuildTemplate(s.engine, CarBlueprint::TestCar());
    GameObject& a = s.engine.Instantiate(model, glm::vec3(-5, 0.6f, 0), glm::quat(1, 0, 0, 0));
    GameObject& b = s.engine.Instantiate(model, glm::vec3(5, 0.6f, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(a.Name(), "TestCar(Clone)");
    EXPECT_EQ(a.GetComponent<VehicleController>()->COM.Get(), a.FindChild("COM")); // re-pointed at the copy
    b.GetComponent<VehicleController>()->canControl = false;
    s.Axis("throttle", 1.0f);
    s.Seconds(3.0f);
    EXPECT_GT(a.GetComponent<VehicleController>()->speed, 30.0f);
    EXPECT_LT(b.GetComponent<VehicleController>()->speed, 1.0f);
    EXPECT_EQ(model.GetComponent<VehicleController>()->speed, 0.0f); // the template is not driven
    EXPECT_EQ(PhysicsWorld::Of(s.engine).BodyCount(), 2u);
    EXPECT_EQ(PhysicsWorld::Of(s.engine).WheelCount(), 8u);
    // A copy of a car on the road, switched off at once (as the garage does), parks
    // itself and leaves the original alone.
    GameObject& c = s.engine.Instantiate(a);
    c.GetTransform().SetPosition(glm::vec3(30, 0.6f, 0));
    c.GetComponent<VehicleController>()->SetEnabled(false);
    s.Frame();
    EXPECT_EQ(a.FindChild("Wheels/RL")->GetComponent<WheelCollider>()->brakeTorque, 0.0f);
    EXPECT_GT(c.FindChild("Wheels/RL")->GetComponent<WheelCollider>()->brakeTorque, 0.0f);
    s.engine.Destroy(c);
    s.engine.Destroy(a);
    s.Seconds(0.5f);
    EXPECT_EQ(PhysicsWorld::Of(s.engine).WheelCount(), 4u);
}

} // namespace
} // namespace vornask::test
