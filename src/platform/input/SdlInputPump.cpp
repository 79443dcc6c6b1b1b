/*
 * Turns each SDL event into calls on the Input it is given, keeping for itself just the open
 * controller, its instance id and the open accelerometer. OpenDevices picks up what is already
 * plugged in; after that, Handle opens and closes the controller as device events arrive. One
 * controller is held at a time, and the null or set mController decides whether a new one is taken
 * and whether rumble has anywhere to go.
 */
#include "platform/input/SdlInputPump.h"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace vornask {
namespace {

// The null answer for an unlisted axis makes Handle drop the event; ButtonName works the same way
// with buttons.
const char* AxisName(Uint8 axis) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return "LeftX";
    case SDL_CONTROLLER_AXIS_LEFTY: return "LeftY";
    case SDL_CONTROLLER_AXIS_RIGHTX: return "RightX";
    case SDL_CONTROLLER_AXIS_RIGHTY: return "RightY";
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "TriggerLeft";
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "TriggerRight";
    default: return nullptr;
    }
}

const char* ButtonName(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "A";
    case SDL_CONTROLLER_BUTTON_B: return "B";
    case SDL_CONTROLLER_BUTTON_X: return "X";
    case SDL_CONTROLLER_BUTTON_Y: return "Y";
    case SDL_CONTROLLER_BUTTON_BACK: return "Back";
    case SDL_CONTROLLER_BUTTON_START: return "Start";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "LeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "RightShoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "DPadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "DPadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "DPadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "DPadRight";
    default: return nullptr;
    }
}

// Stick values with a small dead zone, -1..1; triggers 0..1.
float AxisValue(Uint8 axis, Sint16 raw) {
    // The raw range is lopsided: -32768 / 32767 falls just below -1, so the clamp brings it back.
    float value = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
    bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    if (trigger) return std::max(value, 0.0f);
    // Values past the dead zone are not rescaled: raw 3000 is about 0.09 and gives 0, raw 4000 is
    // about 0.122 and passes as it is.
    return std::abs(value) < 0.12f ? 0.0f : value;
}

// Adding 1 keeps fingers off touch 0, which is the mouse: finger id 7 becomes touch 8. The
// remainder is taken first so that a 64-bit id fits an int.
int FingerPointer(SDL_FingerID finger) { return 1 + static_cast<int>(finger % 1000); }

} // namespace

// The handles belong to SDL, so the pump has to be destroyed before SDL shuts down.
SdlInputPump::~SdlInputPump() {
    if (mController) SDL_GameControllerClose(static_cast<SDL_GameController*>(mController));
    if (mSensor) SDL_SensorClose(static_cast<SDL_Sensor*>(mSensor));
}

void SdlInputPump::OpenDevices(Input& input) {
    // A controller that fails to open leaves mController null, so the loop goes on to the next one
    // and stops at the first success.
    for (int i = 0; i < SDL_NumJoysticks() && !mController; ++i)
        if (SDL_IsGameController(i)) OpenController(i, input);
    for (int i = 0; i < SDL_NumSensors() && !mSensor; ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            mSensor = SDL_SensorOpen(i);
            if (mSensor) Log::Info("Accelerometer found: tilt steering available");
        }
}

void SdlInputPump::OpenController(int deviceIndex, Input& input) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("Cannot open game controller: ", SDL_GetError());
        return;
    }
    mController = controller;
    // The device index is good for opening only and can shift as devices come and go. The instance
    // id stays with this controller, and the removal event carries it.
    mControllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    input.SetGamepadConnected(true);
    const char* name = SDL_GameControllerName(controller);
    Log::Info("Game controller connected: ", name ? name : "unnamed");
}

// Needs an open controller; Handle checks that first. Clearing mController lets the next added
// event open another one.
void SdlInputPump::CloseController(Input& input) {
    SDL_GameControllerClose(static_cast<SDL_GameController*>(mController));
    mController = nullptr;
    mControllerId = -1;
    input.SetGamepadConnected(false);
    Log::Info("Game controller disconnected");
}

void SdlInputPump::Handle(const SDL_Event& event, Input& input, glm::vec2 windowSize) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is left out, so a held key stays one press until its release. Backspace
        // below skips this test on purpose, so that holding it keeps deleting.
        if (!event.key.repeat) input.SetKey(SDL_GetKeyName(event.key.keysym.sym), event.type == SDL_KEYDOWN);
        // Text fields delete with Backspace, held down too.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE) input.AddTypedText("\b");
        break;
    case SDL_MOUSEMOTION:
        // SDL also makes mouse events out of touches. Without this test a finger would move touch
        // 0 as well as its own.
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            input.PointerMove(0, {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) break; // fingers arrive on their own
        std::string key = event.button.button == SDL_BUTTON_LEFT ? "Mouse Left"
                          : event.button.button == SDL_BUTTON_RIGHT ? "Mouse Right" : "Mouse Middle";
        input.SetKey(key, event.type == SDL_MOUSEBUTTONDOWN);
        // Other buttons count as keys only; the left one goes on to press or release touch 0 too.
        if (event.button.button != SDL_BUTTON_LEFT) break;
        glm::vec2 at(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        if (event.type == SDL_MOUSEBUTTONDOWN) input.PointerDown(0, at);
        else input.PointerUp(0, at);
        break;
    }
    case SDL_MOUSEWHEEL: input.AddScroll(event.wheel.preciseY); break;
    case SDL_TEXTINPUT: input.AddTypedText(event.text.text); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // A finger at x 0.5 in a window 1280 wide lands at 640, the same pixel scale the caller's
        // windowSize uses.
        glm::vec2 at(event.tfinger.x * windowSize.x, event.tfinger.y * windowSize.y);
        int pointer = FingerPointer(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) input.PointerDown(pointer, at);
        else if (event.type == SDL_FINGERMOTION) input.PointerMove(pointer, at);
        else input.PointerUp(pointer, at);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index, as OpenController expects. The test also skips the
        // controller OpenDevices has already opened, and any second one.
        if (!mController) OpenController(event.cdevice.which, input);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // Here `which` is an instance id instead, so unplugging some other controller leaves the
        // open one alone.
        if (mController && event.cdevice.which == mControllerId) CloseController(input);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (const char* name = AxisName(event.caxis.axis))
            input.SetGamepadAxis(name, AxisValue(event.caxis.axis, event.caxis.value));
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const char* name = ButtonName(event.cbutton.button))
            input.SetGamepadButton(name, event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.SetWindowFocused(false);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.SetWindowFocused(true);
        break;
    // At rest, gravity reads about 9.8 in all and becomes a vector about 1 long.
    case SDL_SENSORUPDATE:
        // SDL reports m/s^2; the game reads g.
        input.SetAccelerometer(glm::vec3(event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]) /
                               SDL_STANDARD_GRAVITY);
        break;
    default: break;
    }
}

// Requests are taken from Input even with no controller open, rather than held for one that
// connects later. Strengths are shares from 0 to 1, scaled to SDL's 16 bits: 0.5 gives 32767. A
// new SDL rumble replaces the one playing, so the last of several requests is the one that stays.
void SdlInputPump::PlayRumble(Input& input) {
    for (const RumbleRequest& r : input.TakeRumble())
        if (mController)
            SDL_GameControllerRumble(static_cast<SDL_GameController*>(mController), static_cast<Uint16>(r.low * 65535),
                                     static_cast<Uint16>(r.high * 65535), static_cast<Uint32>(r.milliseconds));
}

} // namespace vornask
