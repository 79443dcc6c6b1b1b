#pragma once
// SkidMarker: on a car, lays skid marks on the scene's SkidMarks wherever one of its
// tyres slides (sideways or spinning), darker the harder it slides.
#include <array>

#include "platform/core/Component.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/SkidMarks.h"

namespace vornask {

class SkidMarker : public Component {
    VORNASK_COMPONENT(SkidMarker, marks, slipFrom)
public:
    Ref<SkidMarks> marks;  // found in the scene when it starts, unless set
    float slipFrom = 0.3f; // tyre slip where the marks begin

    SkidMarker() = default;
    SkidMarker(const SkidMarker& other) : Component(other), marks(other.marks), slipFrom(other.slipFrom) {}

    void Start() override;
    void LateUpdate() override;

private:
    std::array<Ref<WheelCollider>, 4> mWheels; // FL, FR, RL, RR, found when it starts
    std::array<int, 4> mLast{-1, -1, -1, -1};  // each wheel's last section, -1: no strip
};

} // namespace vornask
