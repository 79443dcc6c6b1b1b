/*
 * Merges the driving inputs in one pass: keys and axes first, then gamepad and tilt, then the
 * enabled on-screen buttons and wheels. Pedals, handbrake and nitro keep the strongest source, so
 * two sources at once do not add up. Steering sources are summed with their signs instead, and the
 * clamp at the end brings the total back to -1..1.
 */
#include "platform/vehicle/PlayerInputs.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/vehicle/SteeringWheel.h"
#include "platform/vehicle/VehicleButton.h"
#include "platform/vehicle/VehicleSettings.h"

namespace vornask {
namespace {

float Held(const Input& input, const char* a, const char* b) {
    return input.IsKeyDown(a) || input.IsKeyDown(b) ? 1.0f : 0.0f;
}

} // namespace

VehicleInputs PlayerInputs::Read(const Input* input) {
    VehicleInputs in;
    // Left and right stay apart until the end, so a key and a button for the same side count once,
    // by their maximum, and opposite sides cancel.
    float left = 0.0f, right = 0.0f;
    if (input) {
        in.throttle = std::max(input->Axis("throttle"), Held(*input, "W", "Up"));
        in.brake = std::max(input->Axis("brake"), Held(*input, "S", "Down"));
        in.handbrake = std::max(input->Axis("handbrake"), input->IsKeyDown("Space") ? 1.0f : 0.0f);
        in.nitro = std::max(input->Axis("nitro"), Held(*input, "Left Shift", "Right Shift"));
        in.steer = input->Axis("steer");
        left = Held(*input, "A", "Left");
        right = Held(*input, "D", "Right");
        ReadGamepad(*input, in);
        ReadTilt(*input, in);
    }
    for (const VehicleButton* button : VehicleButton::Enabled()) {
        // A nitro button skips the switch: its buttonType still holds a value, Gas by default, and
        // would press the throttle as well.
        if (button->Nos) {
            in.nitro = std::max(in.nitro, button->input);
            continue;
        }
        switch (button->buttonType) {
        case VehicleButton::ButtonType::Gas: in.throttle = std::max(in.throttle, button->input); break;
        case VehicleButton::ButtonType::Brake: in.brake = std::max(in.brake, button->input); break;
        case VehicleButton::ButtonType::Left: left = std::max(left, button->input); break;
        case VehicleButton::ButtonType::Right: right = std::max(right, button->input); break;
        case VehicleButton::ButtonType::Handbrake: in.handbrake = std::max(in.handbrake, button->input); break;
        }
    }
    if (*VehicleSettings::mobileController == VehicleSettings::MobileController::SteeringWheel)
        for (const SteeringWheel* wheel : SteeringWheel::Enabled()) in.steer += wheel->Steer();
    // With D held and the stick at 0.5 the sum is 1.5 and clamps to 1; with A held instead it is
    // -0.5.
    in.steer = std::clamp(in.steer + right - left, -1.0f, 1.0f);
    return in;
}

// Right trigger gas, left trigger brake, left stick steers, A or X handbrake, B or the
// right shoulder nitro.
void PlayerInputs::ReadGamepad(const Input& input, VehicleInputs& in) {
    if (!input.GamepadConnected()) return;
    in.throttle = std::max(in.throttle, input.GamepadAxis("TriggerRight"));
    in.brake = std::max(in.brake, input.GamepadAxis("TriggerLeft"));
    in.steer += input.GamepadAxis("LeftX");
    if (input.IsGamepadButtonDown("A") || input.IsGamepadButtonDown("X")) in.handbrake = 1.0f;
    if (input.IsGamepadButtonDown("B") || input.IsGamepadButtonDown("RightShoulder")) in.nitro = 1.0f;
}

// Tilt steering: the device rolled by about 30 degrees gives full lock.
void PlayerInputs::ReadTilt(const Input& input, VehicleInputs& in) {
    if (*VehicleSettings::mobileController != VehicleSettings::MobileController::Gyro || !input.HasAccelerometer()) return;
    // Clamped before it joins the sum, so a hard shake cannot drown out a full opposite key; an x
    // of 0.5 already gives 1.
    in.steer += std::clamp(input.Acceleration().x * 2.0f, -1.0f, 1.0f);
}

} // namespace vornask
