// The chase camera: it settles behind and above the player car looking at it, turns to
// look along the travel in a drift, and stays where it is while disabled.
#include <gtest/gtest.h>

#include "platform/vehicle/CarTestScene.h"
#include "platform/vehicle/VehicleCamera.h"

namespace vornask::test {
namespace {

struct CameraScene {
    CarScene s;
    CarParts car;
    VehicleCamera* camera = nullptr;

    CameraScene() {
        s.Ground();
        car = s.Car(glm::vec3(0, 0, -600));
        GameObject& object = s.engine.CreateObject("ChaseCam");
        object.SetTag("VHCCam");
        object.GetTransform().SetPosition(glm::vec3(30, 10, -630));
        camera = &object.AddComponent<VehicleCamera>();
        camera->playerCar = car.controller;
    }
    glm::vec3 Offset() const { return camera->GetTransform().Position() - car.root->GetTransform().Position(); }
};

TEST(VehicleCamera, SettlesBehindAndAboveThePlayerCarLookingAtIt) {
    CameraScene c;
    c.s.Seconds(3.0f);
    glm::vec3 offset = c.Offset();
    EXPECT_NEAR(offset.y, c.camera->TPSHeight, 0.05f);
    EXPECT_NEAR(glm::length(glm::vec2(offset.x, offset.z)), c.camera->TPSDistance, 0.05f);
    EXPECT_LT(offset.z, -c.camera->TPSDistance * 0.99f); // behind: the car faces +z
    glm::vec3 look = c.camera->GetTransform().Forward();
    glm::vec3 toCar = glm::normalize(c.car.root->GetTransform().Position() + glm::vec3(0, c.camera->TPSLookHeight, 0) -
                                     c.camera->GetTransform().Position());
    EXPECT_GT(glm::dot(look, toCar), 0.999f);

    c.camera->TPSHeight = 4.0f; // a taller view, as the drive scene's heightinc asks
    c.s.Seconds(2.0f);
    EXPECT_NEAR(c.Offset().y, 4.0f, 0.05f);
}

TEST(VehicleCamera, FollowsADriveSmoothlyAndLooksIntoTheDrift) {
    CameraScene c;
    c.s.Seconds(2.0f);
    ASSERT_TRUE(c.s.SpeedUpTo(*c.car.controller, 60.0f));
    EXPECT_NEAR(glm::length(c.Offset()), glm::length(glm::vec2(c.camera->TPSDistance, c.camera->TPSHeight)), 1.5f);
    c.s.ReleaseAll();
    c.s.Axis("steer", 1.0f);
    c.s.Axis("handbrake", 1.0f);
    c.s.Seconds(0.4f);
    c.s.ReleaseAll();
    c.s.Axis("throttle", 1.0f);
    c.s.Axis("steer", -1.0f);
    c.s.Seconds(3.0f); // the slide settled
    ASSERT_GT(GroundSlipAngle(*c.car.body), 25.0f);
    // The view's direction on the ground lies between the heading and the travel.
    auto yaw = [](glm::vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); };
    glm::vec3 behind = -c.Offset();
    float view = yaw(behind), heading = yaw(c.car.root->GetTransform().Forward()), travel = yaw(c.car.body->Velocity());
    EXPECT_GT(view, std::min(heading, travel) + 3.0f);
    EXPECT_LT(view, std::max(heading, travel) - 3.0f);
}

TEST(VehicleCamera, DisabledItStaysAndEnabledItCarriesOnFromThere) {
    CameraScene c;
    c.s.Seconds(2.0f);
    c.camera->SetEnabled(false);
    glm::vec3 parked = c.camera->GetTransform().Position();
    glm::quat facing = c.camera->GetTransform().Rotation();
    ASSERT_TRUE(c.s.SpeedUpTo(*c.car.controller, 40.0f));
    EXPECT_EQ(c.camera->GetTransform().Position(), parked);
    EXPECT_EQ(c.camera->GetTransform().Rotation(), facing);
    c.camera->SetEnabled(true);
    c.s.Frame();
    float moved = glm::length(c.camera->GetTransform().Position() - parked);
    EXPECT_GT(moved, 0.01f);
    EXPECT_LT(moved, glm::length(c.car.root->GetTransform().Position() - parked) * 0.5f); // a glide, not a jump
}

} // namespace
} // namespace vornask::test
