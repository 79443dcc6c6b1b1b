#pragma once
// MobileControls: the drive HUD's on-screen controls. Every frame it decides whether they
// show: while the last input was a touch (the mouse counts as one), or the steering
// method needs them (tilt, on a device with an accelerometer, steers with the device and
// drives with the pedals), the pedals show with the arrow buttons, the steering wheel or
// neither (tilt) as the run's steering method says; while the keyboard or a gamepad is in
// use (or nothing has been used yet) they hide and the key hints show instead, with the
// pad's buttons after a pad was used; in Arabic (`arabic`) the hints are shaped and read
// right to left. With no Input in the run only the on-screen
// controls exist, so they show. Buttons of the drive scene switch the method.
#include "platform/core/Component.h"

namespace vornask {

class MobileControls : public Component {
    VORNASK_COMPONENT(MobileControls, arrows, steeringWheel, pedals, keyHints, arabic)
public:
    Ref<GameObject> arrows;        // the left and right buttons
    Ref<GameObject> steeringWheel; // the steering wheel widget
    Ref<GameObject> pedals;        // gas, brake, handbrake and nitro
    Ref<GameObject> keyHints;      // the keyboard's or the pad's controls: its Text gets the line
    bool arabic = false;           // the hints in Arabic

    void Update() override;
    // Steering wheel, and arrow buttons; neither draws nor stores anything.
    void changeControl();
    void changeControlToArrow();

    // Whether the on-screen controls show now.
    bool TouchControlsShown() const;
};

} // namespace vornask
