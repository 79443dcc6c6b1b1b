/*
 * Copies the wheel's two friction curves once at start; without a wheel the curves keep their
 * default values.
 */
#include "drive/CustomStiffnessModifier.h"

namespace vornask {

void CustomStiffnessModifier::Start() {
    WheelCollider* wheel = GetComponent<WheelCollider>();
    wheelCollider = wheel;
    if (!wheel) return;
    InitialForwardCurve = ModifiedForwardCurve = wheel->forwardFriction;
    InitialSideCurve = ModifiedSideCurve = wheel->sidewaysFriction;
}

} // namespace vornask
