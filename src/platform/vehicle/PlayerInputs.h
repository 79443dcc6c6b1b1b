#pragma once
// PlayerInputs: the player's driving inputs from the one Input state (keyboard keys, the
// driving axes that automation writes, the gamepad, and tilt while the steering method is
// Gyro) and from the on-screen VehicleButtons and SteeringWheel. Keys: W or Up throttle, S or Down brake and reverse, A/D or
// Left/Right steer, Space handbrake, Left or Right Shift nitro (SDL key names).
#include "platform/vehicle/VehicleInputs.h"

namespace vornask {

class Input;

struct PlayerInputs {
    static VehicleInputs Read(const Input* input); // null: buttons only

private:
    static void ReadGamepad(const Input& input, VehicleInputs& in);
    static void ReadTilt(const Input& input, VehicleInputs& in);
};

} // namespace vornask
