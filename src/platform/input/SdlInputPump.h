#pragma once
// SdlInputPump: turns the window's SDL events into the Input state: keys, the mouse as
// touch 0, fingers as touches 1 and up, the first game controller's axes and buttons
// (with its rumble), the accelerometer where a sensor exists, and the window's focus.
#include <glm/vec2.hpp>

union SDL_Event;

namespace vornask {

class Input;

class SdlInputPump {
public:
    SdlInputPump() = default;
    ~SdlInputPump();
    SdlInputPump(const SdlInputPump&) = delete;

    // Opens game controllers and the accelerometer that are already connected.
    void OpenDevices(Input& input);
    // windowSize: pixels, for finger positions (SDL reports them as 0..1).
    void Handle(const SDL_Event& event, Input& input, glm::vec2 windowSize);
    // Plays the rumble the game asked for since the last call.
    void PlayRumble(Input& input);

private:
    void OpenController(int deviceIndex, Input& input);
    void CloseController(Input& input);

    void* mController = nullptr; // SDL_GameController
    int mControllerId = -1;      // its joystick instance id
    void* mSensor = nullptr;     // SDL_Sensor
};

} // namespace vornask
