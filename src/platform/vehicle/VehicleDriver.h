#pragma once
// VehicleDriver: something other than the player that drives a car (the bot). While a
// VehicleController has a driver, it asks the driver for its inputs each fixed step
// instead of reading the player's.
#include "platform/vehicle/VehicleInputs.h"

namespace vornask {

class VehicleController;

class VehicleDriver {
public:
    virtual ~VehicleDriver() = default;
    virtual VehicleInputs DriveInputs(const VehicleController& car, float step) = 0; // step: seconds
};

} // namespace vornask
