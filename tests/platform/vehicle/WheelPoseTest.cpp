// Wheel poses: the suspension distance sets how far a wheel hangs below the body, the
// camber tilts the visual wheel (inward for negative camber on both sides), and
// WheelAlign places the visual at once.
#include <ostream>

#include <gtest/gtest.h>

#include "platform/vehicle/CarTestScene.h"
#include "platform/vehicle/VehicleWheel.h"

namespace vornask::test {
namespace {

struct WheelCase {
    const char* name;
    float suspension; // metres
    float camber;     // degrees
};
void PrintTo(const WheelCase& c, std::ostream* out) { *out << c.name; }


class VehicleWheelPose : public ::testing::TestWithParam<WheelCase> {};

// The visual wheel's centre below the body and its tilt toward the car (degrees), for
// the front left (index 0) and front right (1) wheels.
struct Seen {
    float drop[2];
    float tiltIn[2];
};

Seen Look(CarParts& car) {
    Seen seen{};
    for (int i = 0; i < 2; ++i) {
        const Transform& model = car.visuals[i]->wheelModel->GetTransform();
        const Transform& body = car.root->GetTransform();
        seen.drop[i] = -body.InverseTransformPoint(model.Position()).y;
        glm::vec3 up = body.InverseTransformDirection(model.Up());
        float inward = i == 0 ? up.x : -up.x; // the car's centre is +x from the left wheel
        seen.tiltIn[i] = glm::degrees(std::asin(std::clamp(inward, -1.0f, 1.0f)));
    }
    return seen;
}

TEST_P(VehicleWheelPose, SuspensionAndCamberShowInTheWheelPoses) {
    const WheelCase& c = GetParam();
    CarScene s;
    s.Ground();
    CarParts car = s.Car();
    s.Seconds(1.5f); // at rest on its springs
    Seen before = Look(car);
    for (int i = 0; i < 4; ++i) {
        car.wheels[i]->suspensionDistance = c.suspension;
        car.visuals[i]->camber = c.camber;
        car.visuals[i]->WheelAlign();
    }
    Seen aligned = Look(car);
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(aligned.tiltIn[i], -c.camber, 0.05f) << i; // at once
    s.Seconds(2.0f); // the body settles on the new suspension
    Seen after = Look(car);
    float expectedDrop = CarBlueprint::TestCar().suspensionDistance;
    for (int i = 0; i < 2; ++i) {
        // Resting compression is the same spring load, so the wheel hangs lower by the added travel.
        EXPECT_NEAR(after.drop[i] - before.drop[i], c.suspension - expectedDrop, 0.01f) << i;
        EXPECT_NEAR(after.tiltIn[i], -c.camber, 0.05f) << i;
        EXPECT_NEAR(car.wheels[i]->GetState().position.y, car.wheels[i]->radius, 0.01f); // on the ground
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, VehicleWheelPose,
                         ::testing::Values(WheelCase{"Default", 0.14f, 0.0f}, WheelCase{"RaisedCambered", 0.3f, -5.0f},
                                           WheelCase{"LoweredSplayed", 0.1f, 6.0f},
                                           WheelCase{"HighNegative", 0.45f, -3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VehicleWheelVisual, FollowsSteeringAndSpinOfTheCollider) {
    CarScene s;
    s.Ground();
    CarParts car = s.Car();
    s.Axis("steer", 1.0f);
    s.Axis("throttle", 0.5f);
    s.Seconds(1.0f);
    const Transform& body = car.root->GetTransform();
    glm::vec3 forward = body.InverseTransformDirection(car.visuals[0]->wheelModel->GetTransform().Forward());
    glm::vec3 axle = body.InverseTransformDirection(car.visuals[0]->wheelModel->GetTransform().Right());
    float steer = glm::degrees(std::atan2(axle.z, axle.x)) * -1.0f; // the axle turns with the steering
    EXPECT_NEAR(steer, car.wheels[0]->steerAngle, 0.5f);
    EXPECT_GT(std::abs(forward.y), 0.0f); // the wheel has rolled: its forward axis leaves the ground plane
    float spinBefore = car.wheels[2]->SpinAngle();
    s.Seconds(0.05f);
    EXPECT_NE(car.wheels[2]->SpinAngle(), spinBefore);
}

} // namespace
} // namespace vornask::test
