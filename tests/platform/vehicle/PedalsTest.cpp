// Both pedals at once, as a player on keys presses them: moving forward the brake slows
// the car with the gas still down; stopped against a wall, the brake pressed after the
// gas backs the car away (and steers it off the wall), whichever key is still held.
#include <gtest/gtest.h>

#include "platform/vehicle/CarTestScene.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

struct WallEscapeCase {
    const char* name;
    bool gasStillHeld; // W stays down when S goes down
    const char* steerKey; // held with S, or null
};

class WallEscape : public ::testing::TestWithParam<WallEscapeCase> {};

TEST_P(WallEscape, AStoppedCarBacksAwayFromTheWallItWasPushing) {
    const WallEscapeCase& c = GetParam();
    CarScene s;
    s.Ground();
    GameObject& wall = s.engine.CreateObject("Wall");
    wall.GetTransform().SetPosition(glm::vec3(0, 1.5f, 20));
    wall.AddComponent<BoxCollider>(glm::vec3(30, 3, 1));
    CarParts car = s.Car();
    s.Key("W", true);
    s.Seconds(6.0f); // into the wall, then pushing against it
    ASSERT_LT(std::abs(car.controller->ForwardSpeed()), 0.5f);
    const glm::vec3 resting = car.root->GetTransform().Position();
    ASSERT_GT(resting.z, 15.0f);

    if (!c.gasStillHeld) s.Key("W", false);
    s.Key("S", true);
    if (c.steerKey) s.Key(c.steerKey, true);
    s.Seconds(2.5f);
    const glm::vec3 now = car.root->GetTransform().Position();
    EXPECT_EQ(car.controller->CurrentGear(), -1);
    EXPECT_LT(car.controller->ForwardSpeed(), -2.0f);
    EXPECT_LT(now.z, resting.z - 3.0f);
    if (c.steerKey) {
        EXPECT_GT(std::abs(car.controller->yawRate), 5.0f); // turning off the wall
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WallEscape,
                         ::testing::Values(WallEscapeCase{"GasLetGo", false, nullptr},
                                           WallEscapeCase{"GasStillHeld", true, nullptr},
                                           WallEscapeCase{"GasStillHeldSteeringLeft", true, "A"}),
                         CaseName{});

// Braking on the gas (the left foot in a slide) stays a brake while the car moves.
TEST(VehiclePedals, MovingForwardBothPedalsSlowTheCarWithoutReversingIt) {
    CarScene s;
    s.Ground();
    CarParts car = s.Car();
    s.Key("W", true);
    ASSERT_TRUE(s.SpeedUpTo(*car.controller, 60.0f));
    const float before = car.controller->speed;
    s.Key("S", true);
    s.Seconds(1.0f);
    EXPECT_LT(car.controller->speed, before - 8.0f);
    EXPECT_GE(car.controller->CurrentGear(), 1);
    EXPECT_GT(car.controller->ForwardSpeed(), 2.0f);
}

} // namespace
} // namespace vornask::test
