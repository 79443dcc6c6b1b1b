// The car on flat ground: acceleration and top speed, reverse, brakes, steering that
// narrows with speed, nitro, control taken away, the enable flag and the centre of mass.
#include <ostream>

#include <gtest/gtest.h>

#include "platform/vehicle/CarTestScene.h"

namespace vornask::test {
namespace {

// Each test builds its own scene, lays the ground before placing a car, then sets inputs and steps
// time with Frame or Seconds before reading the controller, body and wheels. Inputs belong to the
// scene rather than to one car, so two cars placed together are driven alike. An axis keeps its
// value until it is set again or ReleaseAll clears it, and SpeedUpTo leaves the throttle held,
// which several tests rely on. Where the starting speed matters, SpeedUpTo is asserted, because
// the later figures mean nothing if it was not reached.
struct TopSpeedCase {
    const char* name;
    float maxspeed; // km/h
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TopSpeedCase; failures then print the case's name.
void PrintTo(const TopSpeedCase& c, std::ostream* out) { *out << c.name; }


class VehicleTopSpeed : public ::testing::TestWithParam<TopSpeedCase> {};

// Full throttle from rest: 0-100 km/h in 4 to 9 s, and the speed settles within 5 % of
// the car's maximum speed.
TEST_P(VehicleTopSpeed, ReachesHundredInFourToNineSecondsAndTopsOutAtItsMaximum) {
    CarScene s;
    s.Ground();
    CarBlueprint blueprint = CarBlueprint::TestCar();
    blueprint.maxspeed = GetParam().maxspeed;
    CarParts car = s.Car(glm::vec3(0, 0, -1300), glm::quat(1, 0, 0, 0), blueprint);
    s.Axis("throttle", 1.0f);
    // -1 means 100 km/h has not been reached yet, so only the first frame at or above it is
    // recorded: frame 360 gives 6.0 s.
    float toHundred = -1.0f, top = 0.0f;
    // 34 s at 60 frames a second, which has to cover the whole climb to top speed in every case.
    const int frames = 60 * 34;
    for (int i = 1; i <= frames; ++i) {
        s.Frame();
        if (toHundred < 0.0f && car.controller->speed >= 100.0f) toHundred = i / 60.0f;
        top = std::max(top, car.controller->speed);
    }
    // A car limited to 90 km/h may never reach 100, which would leave toHundred at -1, so the time
    // is checked only for the faster cases.
    if (blueprint.maxspeed > 100.0f) {
        EXPECT_GE(toHundred, 4.0f);
        EXPECT_LE(toHundred, 9.0f);
    }
    // The band scales with the limit: 85.5 to 94.5 km/h for the 90 case, 142.5 to 157.5 for the
    // 150 one.
    EXPECT_NEAR(top, blueprint.maxspeed, blueprint.maxspeed * 0.05f);
    EXPECT_NEAR(car.controller->speed, car.body->Speed() * 3.6f, 0.01f); // speed is the body's, in km/h
    EXPECT_LT(std::abs(car.root->GetTransform().Position().x), 1.0f);    // straight, no wandering
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and hold only characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Cars, VehicleTopSpeed,
                         ::testing::Values(TopSpeedCase{"DefaultCar", CarBlueprint::TestCar().maxspeed},
                                           TopSpeedCase{"Limited90", 90.0f}, TopSpeedCase{"Limited150", 150.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VehicleDriving, BrakesStopTheCarAndBrakeAtAStandstillReverses) {
    CarScene s;
    s.Ground();
    CarParts car = s.Car();
    ASSERT_TRUE(s.SpeedUpTo(*car.controller, 80.0f));
    s.ReleaseAll();
    s.Axis("brake", 1.0f);
    float z0 = car.root->GetTransform().Position().z;
    // The count caps the wait at 600 frames (10 s), so a car that never slows fails the distance
    // check below instead of hanging the test.
    int frames = 0;
    while (car.controller->ForwardSpeed() > 0.2f && frames < 600) s.Frame(), ++frames;
    // The car travels towards +z, so the difference is positive. From 80 km/h (22.2 m/s), 60 m
    // means about 0.42 g and 20 m about 1.26 g.
    float stopping = car.root->GetTransform().Position().z - z0;
    EXPECT_LT(stopping, 60.0f); // from 80 km/h (a dry road takes about 35 m)
    EXPECT_GT(stopping, 20.0f);
    EXPECT_LT(std::abs(car.root->GetTransform().Position().x), 1.0f); // the brakes do not spin it

    s.Seconds(2.0f); // still holding the brake: now it backs away
    EXPECT_EQ(car.controller->CurrentGear(), -1);
    EXPECT_LT(car.controller->ForwardSpeed(), -2.0f);
    s.ReleaseAll();
    s.Axis("throttle", 1.0f);
    s.Seconds(2.0f);
    EXPECT_GT(car.controller->ForwardSpeed(), 2.0f);
    EXPECT_GE(car.controller->CurrentGear(), 1);
}

TEST(VehicleDriving, SteeringNarrowsWithSpeedAndTurnsTheWayItIsTold) {
    CarScene s;
    s.Ground();
    CarParts car = s.Car();
    ASSERT_TRUE(s.SpeedUpTo(*car.controller, 20.0f));
    s.Axis("throttle", 0.2f);
    s.Axis("steer", 1.0f);
    s.Seconds(1.0f);
    float slowAngle = car.wheels[0]->steerAngle;
    EXPECT_GT(car.body->AngularVelocity().y, 0.2f); // turning right
    // The wheels are centred for a second before the run-up, so the first turn does not carry over
    // into the acceleration to 130 km/h.
    s.Axis("steer", 0.0f);
    s.Seconds(1.0f);
    ASSERT_TRUE(s.SpeedUpTo(*car.controller, 130.0f));
    s.Axis("steer", -1.0f);
    s.Seconds(0.5f);
    float fastAngle = car.wheels[0]->steerAngle;
    EXPECT_LT(car.body->AngularVelocity().y, -0.05f); // turning left
    EXPECT_GT(slowAngle, 20.0f);
    // The left-hand angle is negative, so it is negated before comparing: with 30 degrees at low
    // speed, the fast angle must stay under 15.
    EXPECT_LT(-fastAngle, slowAngle * 0.5f);
    EXPECT_EQ(car.wheels[2]->steerAngle, 0.0f); // the rear axle does not steer
}

TEST(VehicleDriving, NitroBurnsWhileHeldAddsPullAndRefillsSlowly) {
    CarScene s;
    s.Ground();
    CarParts plain = s.Car(glm::vec3(-10, 0, -500));
    CarParts boosted = s.Car(glm::vec3(10, 0, -500));
    // Both run up to 110 km/h (where power, not grip, limits), then both burn nitro for
    // two seconds; only one car's nitro adds torque.
    plain.controller->tuning.nitroTorqueBoost = 0.0f;
    // With both boosts at zero this car still receives the nitro input but gains nothing from it,
    // which makes it the baseline.
    plain.controller->tuning.nitroSpeedBonus = 0.0f;
    ASSERT_TRUE(s.SpeedUpTo(*boosted.controller, 110.0f));
    float plainStart = plain.controller->speed, boostedStart = boosted.controller->speed;
    // SpeedUpTo watched only the boosted car; this confirms the other kept pace, so the two gains
    // below start from the same speed.
    ASSERT_NEAR(plainStart, boostedStart, 1.0f);
    EXPECT_FLOAT_EQ(boosted.controller->NoS, 100.0f);
    s.Axis("nitro", 1.0f);
    s.Seconds(2.0f);
    EXPECT_NEAR(boosted.controller->NoS, 100.0f - 2.0f * boosted.controller->tuning.nitroDrain, 3.0f);
    EXPECT_TRUE(boosted.controller->NitroActive());
    // If the plain car gains 20 km/h in the two seconds, the boosted one has to gain more than 23.
    EXPECT_GT(boosted.controller->speed - boostedStart, (plain.controller->speed - plainStart) * 1.15f);
    s.Axis("nitro", 0.0f);
    // The refill is measured from what is really left, so the tolerance allowed on the drain does
    // not carry into it.
    float left = boosted.controller->NoS;
    s.Seconds(2.0f);
    EXPECT_NEAR(boosted.controller->NoS, left + 2.0f * boosted.controller->tuning.nitroRefill, 1.0f);
    s.Seconds(30.0f);
    // Exact equality shows that the refill stops at 100 rather than running past it.
    EXPECT_FLOAT_EQ(boosted.controller->NoS, 100.0f);
}

TEST(VehicleDriving, WithoutControlInputsAreIgnoredAndTheCarCoastsToAStop) {
    CarScene s;
    s.Ground();
    CarParts car = s.Car();
    ASSERT_TRUE(s.SpeedUpTo(*car.controller, 70.0f));
    // The throttle from SpeedUpTo is still held here, so the loss of speed below also shows that
    // it is ignored.
    car.controller->canControl = false;
    s.Axis("steer", 1.0f);  // ignored
    s.Axis("nitro", 1.0f);  // ignored
    float nitro = car.controller->NoS;
    s.Seconds(2.0f);
    EXPECT_LT(car.controller->speed, 70.0f);
    EXPECT_GT(car.controller->speed, 20.0f); // coasting, not an emergency stop
    EXPECT_LT(std::abs(car.body->AngularVelocity().y), 0.05f);
    EXPECT_GE(car.controller->NoS, nitro);
    s.Seconds(18.0f);
    EXPECT_LT(car.controller->speed, 0.5f);
    car.controller->canControl = true;
    // Steer and nitro are still set from above and would act again once control returns; the
    // throttle comes after because ReleaseAll clears it too.
    s.ReleaseAll();
    s.Axis("throttle", 1.0f);
    s.Seconds(1.0f);
    EXPECT_GT(car.controller->speed, 5.0f);
}

TEST(VehicleDriving, ADisabledControllerParksTheCar) {
    CarScene s;
    s.Ground();
    CarParts car = s.Car();
    ASSERT_TRUE(s.SpeedUpTo(*car.controller, 30.0f));
    car.controller->SetEnabled(false);
    s.Seconds(4.0f); // throttle still held
    EXPECT_LT(car.body->Speed(), 0.1f);
    for (WheelCollider* w : car.wheels) EXPECT_EQ(w->motorTorque, 0.0f);
}

TEST(VehicleDriving, TheBodysCentreOfMassFollowsTheMarker) {
    CarScene s;
    s.Ground();
    CarParts car = s.Car();
    GameObject* marker = car.root->FindChild("COM");
    ASSERT_NE(marker, nullptr);
    // The marker moves after the car is built, so the body must pick up the change while running;
    // negative z is towards the rear.
    marker->GetTransform().SetLocalPosition(glm::vec3(0.0f, -0.3f, -0.8f));
    s.Seconds(0.1f);
    EXPECT_NEAR(glm::length(car.body->centerOfMass - glm::vec3(0.0f, -0.3f, -0.8f)), 0.0f, 1e-4f);
    // The same point taken through the root's transform must match the body's world-space centre,
    // which ties the local and world values together.
    glm::vec3 world = car.root->GetTransform().TransformPoint(glm::vec3(0.0f, -0.3f, -0.8f));
    EXPECT_NEAR(glm::length(car.body->WorldCenterOfMass() - world), 0.0f, 0.01f);
    // The load moves to the rear wheels with it.
    s.Seconds(1.0f);
    WheelHit front, rear;
    // The hit's force is read only once the wheel is known to touch the ground; wheel 0 is at the
    // front and wheel 2 at the rear.
    ASSERT_TRUE(car.wheels[0]->GetGroundHit(front));
    ASSERT_TRUE(car.wheels[2]->GetGroundHit(rear));
    EXPECT_GT(rear.force, front.force * 1.5f);
}

TEST(VehicleDriving, KeyboardKeysDriveLikeTheAxes) {
    CarScene s;
    s.Ground();
    CarParts byKeys = s.Car(glm::vec3(-20, 0, 0));
    s.Key("W", true);
    s.Key("D", true);
    s.Seconds(2.0f);
    EXPECT_EQ(byKeys.controller->Inputs().throttle, 1.0f);
    EXPECT_EQ(byKeys.controller->Inputs().steer, 1.0f);
    EXPECT_GT(byKeys.controller->speed, 20.0f);
    // W and D are let go before the opposite keys go down, so the steer of -1 comes from Left
    // alone.
    s.Key("W", false);
    s.Key("D", false);
    s.Key("Down", true);
    s.Key("Space", true);
    s.Key("Left Shift", true);
    s.Key("Left", true);
    // A tenth of a second is enough for steer to go from 1 to exactly -1, so key input may not
    // ramp more slowly than that.
    s.Seconds(0.1f);
    EXPECT_EQ(byKeys.controller->Inputs().brake, 1.0f);
    EXPECT_EQ(byKeys.controller->Inputs().handbrake, 1.0f);
    EXPECT_EQ(byKeys.controller->Inputs().nitro, 1.0f);
    EXPECT_EQ(byKeys.controller->Inputs().steer, -1.0f);
}

} // namespace
} // namespace vornask::test
