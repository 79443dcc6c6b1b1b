#pragma once
// VehicleSettings: the car package's global settings for the run. mobileController is
// how the touch screen steers; it starts every run at kStartController and holds across
// scenes until changed.
#include "platform/core/RunStatic.h"

namespace vornask {

class VehicleSettings {
public:
    enum class MobileController { TouchScreen = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };

    static constexpr MobileController kStartController = MobileController::TouchScreen;
    static RunStatic<MobileController> mobileController;

    // "TouchScreen", "Gyro", "SteeringWheel" or "Joystick".
    static const char* Name(MobileController controller);
};

} // namespace vornask
