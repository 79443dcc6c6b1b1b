#include "platform/vehicle/MobileControls.h"

#include "platform/core/GameObject.h"
#include "platform/vehicle/VehicleSettings.h"

namespace vornask {

void MobileControls::Update() {
    VehicleSettings::MobileController method = *VehicleSettings::mobileController;
    if (arrows) arrows->SetActive(method == VehicleSettings::MobileController::TouchScreen);
    if (steeringWheel) steeringWheel->SetActive(method == VehicleSettings::MobileController::SteeringWheel);
}

void MobileControls::changeControl() { VehicleSettings::mobileController = VehicleSettings::MobileController::SteeringWheel; }

void MobileControls::changeControlToArrow() { VehicleSettings::mobileController = VehicleSettings::MobileController::TouchScreen; }

} // namespace vornask
