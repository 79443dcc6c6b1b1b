/*
 * Keeps the car settings that last for the whole run and turns controller and assist values into
 * text, and assist text back into a level. A level the player chose takes precedence over the
 * device's default.
 */
#include "platform/vehicle/VehicleSettings.h"

#include "platform/input/Input.h"

namespace vornask {

RunStatic<VehicleSettings::MobileController> VehicleSettings::mobileController{VehicleSettings::kStartController};
RunStatic<std::optional<DriftAssist>> VehicleSettings::driftAssist{std::nullopt};

const char* VehicleSettings::Name(MobileController controller) {
    switch (controller) {
    case MobileController::TouchScreen: return "TouchScreen";
    case MobileController::Gyro: return "Gyro";
    case MobileController::SteeringWheel: return "SteeringWheel";
    case MobileController::Joystick: return "Joystick";
    }
    return "TouchScreen";
}

DriftAssist VehicleSettings::PlayerAssist(const Input* input) {
    // Tests whether a level was chosen, not which one, so a chosen Off still overrides the
    // default.
    if (driftAssist->has_value()) return **driftAssist;
    // A null input counts as no gamepad, which gives High.
    return DefaultAssist(input && input->GamepadConnected());
}

const char* VehicleSettings::Name(DriftAssist level) {
    switch (level) {
    case DriftAssist::Off: return "Off";
    case DriftAssist::Low: return "Low";
    case DriftAssist::High: return "High";
    }
    return "High";
}

std::optional<DriftAssist> VehicleSettings::ParseAssist(std::string_view text) {
    // Matching is exact, so "low" finds nothing. A new level must join this list and Name.
    for (DriftAssist level : {DriftAssist::Off, DriftAssist::Low, DriftAssist::High})
        if (text == Name(level)) return level;
    return std::nullopt;
}

} // namespace vornask
