#pragma once
// VehicleDriver: something other than the player that drives a car (the bot). While a
// VehicleController has a driver, it asks the driver for its inputs each fixed step
// instead of reading the player's, and drives at the assist level the driver asks for
// (if it asks; otherwise the car's own `assist` stays).
#include <optional>

#include "platform/vehicle/VehicleInputs.h"
#include "platform/vehicle/VehicleTuning.h"

namespace vornask {

class VehicleController;

class VehicleDriver {
public:
    virtual ~VehicleDriver() = default;
    virtual VehicleInputs DriveInputs(const VehicleController& car, float step) = 0; // step: seconds
    virtual std::optional<DriftAssist> Assist() const { return std::nullopt; }
};

} // namespace vornask
