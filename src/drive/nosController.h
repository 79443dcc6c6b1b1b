#pragma once
// nosController: holding the nitro button also holds the gas pedal; releasing it lets the
// pedal go unless a finger is still on the pedal itself.
#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"
#include "platform/vehicle/VehicleButton.h"

namespace vornask {

class nosController : public Component {
    VORNASK_COMPONENT(nosController, gasBtn)
public:
    static inline RunStatic<Ref<nosController>> _instance; // set when it starts

    Ref<VehicleButton> gasBtn; // the gas pedal

    void Start() override;
    void nosPressed();
    void nosReleased();
};

} // namespace vornask
