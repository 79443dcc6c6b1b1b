// The player's other controls: the gamepad, tilt, the on-screen steering wheel and the
// steering-method switch, the nitro button's release, and rumble on hard hits.
#include <gtest/gtest.h>

#include "platform/render/RenderSettings.h"
#include "platform/render/TrailRenderer.h"
#include "platform/vehicle/CarTestScene.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/PlayerInputs.h"
#include "platform/vehicle/SteeringWheel.h"
#include "platform/vehicle/VehicleButton.h"
#include "platform/vehicle/VehicleSettings.h"

namespace vornask::test {
namespace {

using Method = VehicleSettings::MobileController;

// One Input is read twice with the same values set. The first read shows that an unconnected pad
// counts for nothing, the second that connecting it is enough, without setting the values again.
TEST(PlayerControls, GamepadDrivesTheSameInputs) {
    TestEngine t;
    Input input;
    input.SetGamepadAxis("TriggerRight", 0.7f);
    input.SetGamepadAxis("LeftX", -0.5f);
    input.SetGamepadButton("B", true);
    VehicleInputs off = PlayerInputs::Read(&input);
    EXPECT_FLOAT_EQ(off.throttle, 0.0f); // no pad connected: ignored
    input.SetGamepadConnected(true);
    VehicleInputs in = PlayerInputs::Read(&input);
    EXPECT_FLOAT_EQ(in.throttle, 0.7f);
    EXPECT_FLOAT_EQ(in.steer, -0.5f);
    EXPECT_FLOAT_EQ(in.nitro, 1.0f);
    // B gives nitro and must not pull the handbrake as well.
    EXPECT_FLOAT_EQ(in.handbrake, 0.0f);
}

TEST(PlayerControls, TiltAndTheWheelSteerOnlyWithTheirMethod) {
    TestEngine t;
    Input input;
    // A sideways reading of 0.25 steers by 0.5, the Gyro row below.
    input.SetAccelerometer(glm::vec3(0.25f, 0.0f, -1.0f));
    GameObject& object = t.Get().CreateObject("Wheel");
    SteeringWheel& wheel = object.AddComponent<SteeringWheel>();
    wheel.OnPointerDown();
    wheel.OnDrag(150.0f, 0.0f); // 90 degrees of 180

    // Tilt and wheel both stay active through all three rows. The 0 under TouchScreen shows that
    // both are shut out, and 0.5 rather than 1 under the other two shows that they are not added
    // together.
    const struct {
        Method method;
        float steer;
    } cases[] = {{Method::TouchScreen, 0.0f}, {Method::Gyro, 0.5f}, {Method::SteeringWheel, 0.5f}};
    for (const auto& c : cases) {
        VehicleSettings::mobileController = c.method;
        EXPECT_FLOAT_EQ(PlayerInputs::Read(&input).steer, c.steer) << static_cast<int>(c.method);
    }
    // The wheel has to be let go before it springs back. It has 90 degrees to cover in the half
    // second and must end on the centre, not just near it.
    wheel.OnPointerUp();
    t.StepSeconds(0.5f); // springs back to the centre
    EXPECT_FLOAT_EQ(wheel.angle, 0.0f);
}

// Covers the choice of method alone: this test makes no touch and sets no keyHints, and still
// expects the arrows, which ControlsShownTest hides until a touch.
TEST(PlayerControls, TheControlsShowTheChosenMethod) {
    TestEngine t;
    GameObject& hud = t.Get().CreateObject("Controls");
    GameObject& arrows = hud.CreateChild("Arrows");
    GameObject& wheel = hud.CreateChild("Wheel");
    MobileControls& controls = hud.AddComponent<MobileControls>();
    controls.arrows = &arrows;
    controls.steeringWheel = &wheel;
    t.Step(2);
    EXPECT_TRUE(arrows.ActiveSelf()); // the run starts on the arrow buttons
    EXPECT_FALSE(wheel.ActiveSelf());
    controls.changeControl();
    t.Step();
    EXPECT_EQ(*VehicleSettings::mobileController, Method::SteeringWheel);
    EXPECT_FALSE(arrows.ActiveSelf());
    EXPECT_TRUE(wheel.ActiveSelf());
    // Written straight to the setting, past the methods of MobileControls, which must still follow
    // it on the next frame.
    VehicleSettings::mobileController = Method::Gyro;
    t.Step();
    EXPECT_FALSE(arrows.ActiveSelf());
    EXPECT_FALSE(wheel.ActiveSelf());
    controls.changeControlToArrow();
    t.Step();
    EXPECT_TRUE(arrows.ActiveSelf());
}

// The nitro button only says whether nitro runs; the drive's controller turns the nitro
// look (trails, light) on and off from it.
TEST(PlayerControls, ReleasingNitroEndsTheNitroRunAndLeavesTheLookAlone) {
    TestEngine t;
    GameObject& trail = t.Get().CreateObject("Trail");
    trail.SetTag("trials");
    TrailRenderer& renderer = trail.AddComponent<TrailRenderer>();
    // On before the press, so a release that switched the trail off would show. The ambient colour
    // below is set beforehand for the same reason.
    renderer.emitting = true;
    VehicleButton& nitro = t.Get().CreateObject("Nitro").AddComponent<VehicleButton>();
    nitro.Nos = true;
    const glm::vec4 blue(0.25f, 0.58f, 1.0f, 0.0f);
    RenderSettings::Of(t.Get()).ambientLight = blue;
    nitro.OnPointerDown();
    EXPECT_TRUE(nitro.NosRuning);
    // No frame is stepped, so the handler itself has to clear both flags.
    nitro.OnPointerUp();
    EXPECT_FALSE(nitro.NosRuning);
    EXPECT_FALSE(nitro.pressing);
    EXPECT_TRUE(renderer.emitting);
    EXPECT_EQ(RenderSettings::Of(t.Get()).ambientLight, blue);
}

// The player's car drives at the chosen assist level; until one is chosen, Low while a
// gamepad is connected and High on keys and touch. A driver that asks for a level gets it.
TEST(PlayerControls, TheAssistLevelIsThePlayersChoiceOrTheDevicesDefault) {
    // The order of precedence is the driver's level, then the player's choice, then the device's
    // default. Each change is made on a running car, which must take it up within a tenth of a
    // second.
    CarScene s;
    s.Ground();
    CarParts car = s.Car();
    EXPECT_EQ(car.controller->assist, DriftAssist::High);
    s.input->SetGamepadConnected(true);
    s.Seconds(0.1f);
    EXPECT_EQ(car.controller->assist, DriftAssist::Low);
    // The pad is still connected, so its default of Low has to give way to the choice.
    VehicleSettings::driftAssist = DriftAssist::Off;
    s.Seconds(0.1f);
    EXPECT_EQ(car.controller->assist, DriftAssist::Off);
    // The controller is handed the address of this local, which is destroyed before the scene, so
    // SetDriver(nullptr) has to come before the test ends.
    struct AsksHigh : VehicleDriver {
        VehicleInputs DriveInputs(const VehicleController&, float) override { return {}; }
        std::optional<DriftAssist> Assist() const override { return DriftAssist::High; }
    } bot;
    car.controller->SetDriver(&bot);
    s.Seconds(0.1f);
    EXPECT_EQ(car.controller->assist, DriftAssist::High);
    car.controller->SetDriver(nullptr);
    s.Seconds(0.1f);
    // Back to the player's Off, not to the pad's Low or the driver's High.
    EXPECT_EQ(car.controller->assist, DriftAssist::Off);
}

TEST(PlayerControls, AssistLevelsReadAndWriteByName) {
    // Each name must parse back to its own level, so two levels cannot share a name.
    for (DriftAssist level : {DriftAssist::Off, DriftAssist::Low, DriftAssist::High})
        EXPECT_EQ(VehicleSettings::ParseAssist(VehicleSettings::Name(level)), level);
    EXPECT_EQ(VehicleSettings::ParseAssist("high"), std::nullopt); // the stored words, exactly
    EXPECT_EQ(VehicleSettings::ParseAssist(""), std::nullopt);
    EXPECT_EQ(VehicleSettings::DefaultAssist(true), DriftAssist::Low);
    EXPECT_EQ(VehicleSettings::DefaultAssist(false), DriftAssist::High);
}

TEST(PlayerControls, AHardHitShakesTheGamepad) {
    CarScene s;
    s.input->SetGamepadConnected(true);
    s.Ground();
    GameObject& wall = s.engine.CreateObject("Wall");
    wall.GetTransform().SetPosition(glm::vec3(0, 1.5f, 25));
    wall.AddComponent<BoxCollider>(glm::vec3(20, 3, 1));
    s.Car();
    // The car has by now dropped onto its wheels and settled, and that landing must not count as a
    // hard hit.
    EXPECT_EQ(s.input->RumbleCount(), 0);
    s.Axis("throttle", 0.8f);
    s.Seconds(4.0f);
    // The throttle stays on after the first contact, so the number of shakes is not fixed and only
    // the first is required.
    EXPECT_GE(s.input->RumbleCount(), 1);
    ASSERT_FALSE(s.input->TakeRumble().empty());
}

} // namespace
} // namespace vornask::test
