#pragma once
// PlayerInputs: the player's driving inputs from the one Input state (keyboard keys and
// the driving axes that automation, and later a gamepad or tilt, write) and from the
// on-screen VehicleButtons. Keys: W or Up throttle, S or Down brake and reverse, A/D or
// Left/Right steer, Space handbrake, Left or Right Shift nitro (SDL key names).
#include "platform/vehicle/VehicleInputs.h"

namespace vornask {

class Input;

struct PlayerInputs {
    static VehicleInputs Read(const Input* input); // null: buttons only
};

} // namespace vornask
