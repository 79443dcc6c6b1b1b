#pragma once
// VehicleButton: an on-screen driving button (gas, brake, left, right, handbrake or the
// nitro button). While pressed its input rises toward 1, released it falls back to 0;
// the player's car reads every enabled button. The flags are the ones game code uses:
// `pressing` (held), `Nos` (this is the nitro button, set in the scene), `NosRuning`
// (the nitro button is held) and `gasPressed` (a finger is on the gas pedal; the scene
// binds Onpressing/OnReleasing to the gas pedal's press and release).
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerTarget.h"

namespace vornask {

class VehicleButton : public Component, public PointerTarget {
    VORNASK_COMPONENT(VehicleButton, buttonType, pressing, Nos, NosRuning, gasPressed, input)
public:
    enum class ButtonType { Gas = 0, Brake = 1, Left = 2, Right = 3, Handbrake = 4 };

    ButtonType buttonType = ButtonType::Gas; // what it drives (a Nos button drives nitro)
    bool pressing = false;
    bool Nos = false;
    bool NosRuning = false;
    bool gasPressed = false;
    float sensitivity = 6.0f; // input per second while pressed
    float gravity = 8.0f;     // input per second back to 0 when released
    float input = 0.0f;       // 0..1

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown() override;
    void OnPointerUp() override;
    void Onpressing() { gasPressed = true; }
    void OnReleasing() { gasPressed = false; }

    // The enabled buttons of the run, in the order they were enabled.
    static const std::vector<VehicleButton*>& Enabled();
};

} // namespace vornask
