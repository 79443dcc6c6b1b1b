/*
 * Checks how raw input events become state that a frame can read. Calls such as PointerDown and
 * SetGamepadButton arrive between frames, and BeginFrame turns them into the touch phases and
 * button edges seen until the next BeginFrame. Pointer events and rumble requests take another
 * path: they queue up until taken, with no frame needed. The last test feeds SDL events through
 * the pump, which makes the same kind of calls on Input.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/input/SdlInputPump.h"

namespace vornask {
namespace {

using Phase = Touch::Phase;

TEST(Input, TouchPhasesFollowTheFrames) {
    Input input;
    input.PointerDown(1, {10, 10});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, Phase::Began);

    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, Phase::Stationary);

    // The two moves must add up: (5, -3) and (5, -2) give (10, -5). Keeping just the last one
    // would lose motion.
    input.PointerMove(1, {15, 7});
    input.PointerMove(1, {20, 5});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, Phase::Moved);
    EXPECT_EQ(input.GetTouch(0).delta, glm::vec2(10, -5)); // summed over the frame

    // An ended touch stays in the list for one frame, so that readers get to see Ended, and the
    // following BeginFrame drops it.
    input.PointerUp(1, {20, 5});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, Phase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(Input, ATapBetweenTwoFramesIsSeenBeganThenEnded) {
    Input input;
    input.PointerDown(0, {5, 5});
    // The release is held back for a frame. Applied at once, it would hide the whole tap from code
    // that looks once a frame.
    input.PointerUp(0, {5, 5});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, Phase::Began);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, Phase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(Input, PointerEventsQueueForTheRouterInOrder) {
    Input input;
    input.PointerMove(0, {1, 1}); // no button: the mouse only moves
    input.PointerDown(0, {2, 2});
    input.PointerMove(0, {3, 3});
    input.PointerUp(0, {3, 3});
    // Three events remain of four calls, because the move made before the press is not queued.
    // Taking them empties the queue.
    auto events = input.TakePointerEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(events[2].kind, PointerEvent::Kind::Up);
    EXPECT_EQ(input.MousePosition(), glm::vec2(3, 3));
    EXPECT_TRUE(input.TakePointerEvents().empty());
}

TEST(Input, GamepadButtonsHaveFrameEdgesAndRumbleNeedsAPad) {
    Input input;
    input.Rumble(1, 1, 100);
    EXPECT_TRUE(input.TakeRumble().empty()); // nothing to vibrate
    input.SetGamepadConnected(true);
    // Out-of-range values are clamped: strength 2 becomes 1 and -3 ms becomes 0. The single entry
    // also shows that the request made without a pad was dropped, not saved up.
    input.Rumble(2, 0.5f, -3);
    auto rumble = input.TakeRumble();
    ASSERT_EQ(rumble.size(), 1u);
    EXPECT_FLOAT_EQ(rumble[0].low, 1.0f);
    EXPECT_EQ(rumble[0].milliseconds, 0);

    input.SetGamepadButton("A", true);
    EXPECT_FALSE(input.WasGamepadButtonPressed("A")); // next frame's edge
    input.BeginFrame();
    EXPECT_TRUE(input.WasGamepadButtonPressed("A"));
    input.BeginFrame();
    EXPECT_FALSE(input.WasGamepadButtonPressed("A"));
    EXPECT_TRUE(input.IsGamepadButtonDown("A"));
}

// Builds a zeroed event with just the keycode filled in. The scancode stays unknown, so the pump
// has to name the key from the keycode.
SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

TEST(SdlInputPump, MapsWindowEventsToTheInputState) {
    Input input;
    SdlInputPump pump;
    glm::vec2 window(1000, 500);
    pump.Handle(Key(SDLK_w, true), input, window);
    pump.Handle(Key(SDLK_w, true, true), input, window); // key repeat is not a new press

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 40;
    press.button.y = 30;
    pump.Handle(press, input, window);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    pump.Handle(finger, input, window);

    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The lowest 16-bit value must come out as exactly -1; divided by 32767 without a clamp, it
    // would fall slightly below.
    axis.caxis.value = -32768;
    pump.Handle(axis, input, window);
    axis.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
    axis.caxis.value = 2000; // inside the dead zone
    pump.Handle(axis, input, window);

    input.BeginFrame();
    EXPECT_TRUE(input.IsKeyDown("W"));
    EXPECT_TRUE(input.WasKeyPressed("W"));
    EXPECT_TRUE(input.IsKeyDown("Mouse Left"));
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).id, 0); // the mouse is touch 0
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(40, 30));
    // Finger positions are scaled by the window size: 0.5 * 1000 = 500 and 0.25 * 500 = 125.
    EXPECT_EQ(input.GetTouch(1).position, glm::vec2(500, 125)); // fingers come in 0..1
    EXPECT_FLOAT_EQ(input.GamepadAxis("LeftX"), -1.0f);
    EXPECT_FLOAT_EQ(input.GamepadAxis("RightX"), 0.0f);
}

} // namespace
} // namespace vornask
