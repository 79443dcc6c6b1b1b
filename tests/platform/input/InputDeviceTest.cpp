// The input layer's account of what the player uses: the last device (keys, a pad, a
// touch or the mouse acting as one) and the window's focus, which releases what is held.
#include <vector>

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/input/SdlInputPump.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

// ---------------------------------------------------------------- the last device used

// One event after another, each with the device the player used last once it came.
struct DeviceStep {
    const char* what;
    void (*apply)(Input&);
    InputDevice after;
};

struct DeviceCase {
    const char* name;
    std::vector<DeviceStep> steps;
};

class LastDeviceTest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(LastDeviceTest, FollowsWhatThePlayerUses) {
    Input input;
    EXPECT_EQ(input.LastDevice(), InputDevice::None);
    int changes = 0;
    InputDevice last = InputDevice::None;
    for (const DeviceStep& step : GetParam().steps) {
        step.apply(input);
        EXPECT_EQ(input.LastDevice(), step.after) << step.what;
        if (step.after != last) ++changes;
        last = step.after;
    }
    EXPECT_EQ(input.DeviceChanges(), changes);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, LastDeviceTest,
    ::testing::Values(
        DeviceCase{"KeysThenATap",
                   {{"W down", [](Input& i) { i.SetKey("W", true); }, InputDevice::Keyboard},
                    {"a tap", [](Input& i) { i.PointerDown(1, {5, 5}); }, InputDevice::Touch},
                    {"its release", [](Input& i) { i.PointerUp(1, {5, 5}); }, InputDevice::Touch},
                    {"W up", [](Input& i) { i.SetKey("W", false); }, InputDevice::Touch}}},
        // The mouse's left button is a touch; its other buttons and its motion are nothing.
        DeviceCase{"TheMouse",
                   {{"moved", [](Input& i) { i.PointerMove(0, {9, 9}); }, InputDevice::None},
                    {"right button", [](Input& i) { i.SetKey("Mouse Right", true); }, InputDevice::None},
                    {"left button", [](Input& i) {
                         i.SetKey("Mouse Left", true);
                         i.PointerDown(0, {9, 9});
                     }, InputDevice::Touch},
                    {"Space", [](Input& i) { i.SetKey("Space", true); }, InputDevice::Keyboard}}},
        // A stick resting near its centre or a trigger brushed is not the pad being used.
        DeviceCase{"ThePad",
                   {{"stick drift", [](Input& i) { i.SetGamepadAxis("LeftX", 0.2f); }, InputDevice::None},
                    {"trigger pulled", [](Input& i) { i.SetGamepadAxis("TriggerRight", 0.6f); }, InputDevice::Gamepad},
                    {"a key", [](Input& i) { i.SetKey("A", true); }, InputDevice::Keyboard},
                    {"stick pushed left", [](Input& i) { i.SetGamepadAxis("LeftX", -0.9f); }, InputDevice::Gamepad},
                    {"a tap", [](Input& i) { i.PointerDown(2, {1, 1}); }, InputDevice::Touch},
                    {"B", [](Input& i) { i.SetGamepadButton("B", true); }, InputDevice::Gamepad},
                    {"B released", [](Input& i) { i.SetGamepadButton("B", false); }, InputDevice::Gamepad}}},
        // What automation writes to the driving axes is no device.
        DeviceCase{"DrivingAxes",
                   {{"throttle", [](Input& i) { i.SetAxis("throttle", 1.0f); }, InputDevice::None},
                    {"steer", [](Input& i) { i.SetAxis("steer", -1.0f); }, InputDevice::None}}}),
    CaseName{});

TEST(InputFocus, LosingTheFocusReleasesWhatIsHeldAndRaisesOneEdge) {
    Input input;
    input.SetKey("W", true);
    input.SetKey("Left Shift", true);
    input.SetGamepadConnected(true);
    input.SetGamepadButton("A", true);
    input.SetGamepadAxis("TriggerRight", 1.0f);
    input.BeginFrame();
    EXPECT_FALSE(input.FocusLost());
    input.SetWindowFocused(false);
    input.SetWindowFocused(false); // told twice, lost once
    EXPECT_FALSE(input.FocusLost()); // an edge of the next frame
    input.BeginFrame();
    EXPECT_TRUE(input.FocusLost());
    EXPECT_FALSE(input.WindowFocused());
    EXPECT_FALSE(input.IsKeyDown("W"));
    EXPECT_TRUE(input.WasKeyReleased("W"));
    EXPECT_TRUE(input.WasKeyReleased("Left Shift"));
    EXPECT_FALSE(input.IsGamepadButtonDown("A"));
    EXPECT_FLOAT_EQ(input.GamepadAxis("TriggerRight"), 0.0f);
    input.BeginFrame();
    EXPECT_FALSE(input.FocusLost());
    input.SetWindowFocused(true);
    input.BeginFrame();
    EXPECT_FALSE(input.FocusLost());
    EXPECT_TRUE(input.WindowFocused());
    // A key pressed again after the focus came back is a new press.
    input.SetKey("W", true);
    input.BeginFrame();
    EXPECT_TRUE(input.WasKeyPressed("W"));
}

TEST(InputFocus, ThePumpPassesTheWindowsFocusOn) {
    Input input;
    SdlInputPump pump;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    pump.Handle(event, input, {100, 100});
    EXPECT_FALSE(input.WindowFocused());
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    pump.Handle(event, input, {100, 100});
    EXPECT_TRUE(input.WindowFocused());
}

} // namespace
} // namespace vornask::test
