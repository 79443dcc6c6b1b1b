// The package's global steering setting and the on-screen buttons: the setting starts
// every run at its configured value; a button's input rises while pressed and falls
// when released, sets its flags, and drives the player's car.
#include <gtest/gtest.h>

#include "platform/vehicle/CarTestScene.h"
#include "platform/vehicle/PlayerInputs.h"
#include "platform/vehicle/VehicleButton.h"
#include "platform/vehicle/VehicleSettings.h"

namespace vornask::test {
namespace {

using MobileController = VehicleSettings::MobileController;

TEST(VehicleSettings, SteeringMethodHoldsForTheRunAndStartsAgainAtItsConfiguredValue) {
    {
        // The inner scope ends this engine before the next one is built. The setting is reached
        // statically, so the Gyro value assigned here would leak into the second launch if nothing
        // reset it between runs.
        TestEngine t;
        EXPECT_EQ(*VehicleSettings::mobileController, VehicleSettings::kStartController);
        VehicleSettings::mobileController = MobileController::Gyro;
        EXPECT_EQ(*VehicleSettings::mobileController, MobileController::Gyro);
    }
    TestEngine next; // a new launch
    EXPECT_EQ(*VehicleSettings::mobileController, VehicleSettings::kStartController);
    // The numeric values are pinned as well as the names, so reordering the enumerators or
    // inserting one in the middle fails here.
    EXPECT_EQ(static_cast<int>(MobileController::TouchScreen), 0);
    EXPECT_EQ(static_cast<int>(MobileController::Gyro), 1);
    EXPECT_EQ(static_cast<int>(MobileController::SteeringWheel), 2);
    EXPECT_EQ(static_cast<int>(MobileController::Joystick), 3);
    EXPECT_STREQ(VehicleSettings::Name(MobileController::SteeringWheel), "SteeringWheel");
    EXPECT_STREQ(VehicleSettings::Name(MobileController::TouchScreen), "TouchScreen");
}

TEST(VehicleButtons, PressingRaisesTheInputAndSetsTheFlags) {
    TestEngine t;
    GameObject& hud = t.Get().CreateObject("Hud");
    VehicleButton& gas = hud.CreateChild("Gas").AddComponent<VehicleButton>();
    VehicleButton& nitro = hud.CreateChild("Nitro").AddComponent<VehicleButton>();
    nitro.Nos = true;
    gas.OnPointerDown();
    nitro.OnPointerDown();
    EXPECT_TRUE(gas.pressing);
    EXPECT_FALSE(gas.NosRuning);
    EXPECT_TRUE(nitro.NosRuning);
    // Six steps make 0.1 s, so a frame is 1/60 s and the input should have climbed by a tenth of
    // the sensitivity.
    t.Step(6); // 0.1 s
    EXPECT_NEAR(gas.input, 0.1f * gas.sensitivity, 0.02f);
    // Thirty more frames bring the total to 0.6 s. The input must stop at exactly 1 however far
    // the ramp would have carried it.
    t.Step(30);
    EXPECT_FLOAT_EQ(gas.input, 1.0f);
    // Read gets no controller here, so the values come from the enabled buttons: the one with Nos
    // set feeds nitro, the plain one throttle.
    VehicleInputs in = PlayerInputs::Read(nullptr);
    EXPECT_FLOAT_EQ(in.throttle, 1.0f);
    EXPECT_FLOAT_EQ(in.nitro, 1.0f);

    gas.OnPointerUp();
    nitro.OnPointerUp();
    EXPECT_FALSE(gas.pressing);
    EXPECT_FALSE(nitro.NosRuning);
    t.Step(6);
    // The fall starts from the full 1 and uses gravity, not sensitivity, so the two rates can be
    // tuned apart.
    EXPECT_NEAR(gas.input, 1.0f - 0.1f * gas.gravity, 0.02f);
    t.Step(30);
    EXPECT_FLOAT_EQ(gas.input, 0.0f);

    // This pair of calls drives gasPressed, a different flag from the pressing that the pointer
    // calls set.
    gas.Onpressing();
    EXPECT_TRUE(gas.gasPressed);
    gas.OnReleasing();
    EXPECT_FALSE(gas.gasPressed);
}

TEST(VehicleButtons, OnScreenButtonsDriveThePlayersCar) {
    CarScene s;
    s.Ground();
    CarParts car = s.Car();
    GameObject& hud = s.engine.CreateObject("Hud");
    VehicleButton& gas = hud.CreateChild("Gas").AddComponent<VehicleButton>();
    VehicleButton& right = hud.CreateChild("Right").AddComponent<VehicleButton>();
    right.buttonType = VehicleButton::ButtonType::Right;
    gas.OnPointerDown();
    right.OnPointerDown();
    s.Seconds(2.0f);
    EXPECT_GT(car.controller->speed, 15.0f);
    // The car faces +z, so a right turn is a positive rotation about the y axis.
    EXPECT_GT(car.body->AngularVelocity().y, 0.1f);
    hud.SetActive(false); // hidden buttons drive nothing
    EXPECT_TRUE(VehicleButton::Enabled().empty());
    s.Seconds(0.1f);
    // The throttle must be exactly zero, so a hidden button may not leave its last input behind in
    // the controller.
    EXPECT_EQ(car.controller->Inputs().throttle, 0.0f);
}

} // namespace
} // namespace vornask::test
