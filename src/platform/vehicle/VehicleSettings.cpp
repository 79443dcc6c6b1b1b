#include "platform/vehicle/VehicleSettings.h"

namespace vornask {

RunStatic<VehicleSettings::MobileController> VehicleSettings::mobileController{VehicleSettings::kStartController};

const char* VehicleSettings::Name(MobileController controller) {
    switch (controller) {
    case MobileController::TouchScreen: return "TouchScreen";
    case MobileController::Gyro: return "Gyro";
    case MobileController::SteeringWheel: return "SteeringWheel";
    case MobileController::Joystick: return "Joystick";
    }
    return "TouchScreen";
}

} // namespace vornask
