#pragma once
// VehicleSettings: the car package's global settings for the run. mobileController is
// how the touch screen steers; it starts every run at kStartController and holds across
// scenes until changed. driftAssist is the player's assist level once chosen (the game's
// settings store it in the profile and set it here at start); until then the player's car
// drives at the level for the device in use: Low while a gamepad is connected, High on
// keys and touch.
#include <optional>
#include <string_view>

#include "platform/core/RunStatic.h"
#include "platform/vehicle/VehicleTuning.h"

namespace vornask {

class Input;

class VehicleSettings {
public:
    enum class MobileController { TouchScreen = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };

    static constexpr MobileController kStartController = MobileController::TouchScreen;
    static RunStatic<MobileController> mobileController;
    static RunStatic<std::optional<DriftAssist>> driftAssist;

    // "TouchScreen", "Gyro", "SteeringWheel" or "Joystick".
    static const char* Name(MobileController controller);

    // The level the player's car drives at: the chosen one, or the device's default.
    static DriftAssist PlayerAssist(const Input* input);
    static DriftAssist DefaultAssist(bool gamepad) { return gamepad ? DriftAssist::Low : DriftAssist::High; }
    // "Off", "Low" or "High", and back (nothing for any other text).
    static const char* Name(DriftAssist level);
    static std::optional<DriftAssist> ParseAssist(std::string_view text);
};

} // namespace vornask
