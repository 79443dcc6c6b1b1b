#pragma once
// CustomStiffnessModifier: records its wheel's friction curves when it starts. The tuning
// fields are kept for the scenes that set them; the wheel's friction is never changed.
#include "platform/core/Component.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelFrictionCurve.h"

namespace vornask {

class CustomStiffnessModifier : public Component {
    VORNASK_COMPONENT(CustomStiffnessModifier, EndForwardStiffness, EndSideStiffness, TransitionsSpeed)
public:
    float EndForwardStiffness = 0.0f;
    float EndSideStiffness = 0.0f;
    float TransitionsSpeed = 0.0f;

    void Start() override;

    const WheelFrictionCurve& InitialForward() const { return InitialForwardCurve; }
    const WheelFrictionCurve& InitialSide() const { return InitialSideCurve; }
    bool HasWheel() const { return static_cast<bool>(wheelCollider); }

private:
    WheelFrictionCurve InitialForwardCurve;
    WheelFrictionCurve InitialSideCurve;
    WheelFrictionCurve ModifiedForwardCurve;
    WheelFrictionCurve ModifiedSideCurve;
    Ref<WheelCollider> wheelCollider;
};

} // namespace vornask
