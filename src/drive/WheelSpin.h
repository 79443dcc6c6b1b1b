#pragma once
// WheelSpin: spins its object about its own X axis at SpinSpeed degrees a second.
#include "platform/core/Component.h"

namespace vornask {

class WheelSpin : public Component {
    VORNASK_COMPONENT(WheelSpin, SpinSpeed)
public:
    float SpinSpeed = 200.0f; // degrees per second; negative spins the other way

    void Update() override;
};

} // namespace vornask
