#pragma once
// VehicleInputs: what a driver asks of a car in one step. Keyboard, on-screen buttons,
// automation axes, a gamepad or tilt (later) and the bot all end up here.

namespace vornask {

struct VehicleInputs {
    float throttle = 0.0f;  // 0..1
    float brake = 0.0f;     // 0..1; held at a standstill it reverses
    float steer = 0.0f;     // -1 (left) .. 1 (right)
    float handbrake = 0.0f; // 0..1, rear axle
    float nitro = 0.0f;     // 0..1; above 0.5 burns nitro while the throttle is open
};

} // namespace vornask
