/*
 * Reduces the controller's gear and pedals to two flags each update, rewriting the lamp colours
 * only when a flag changes once Start has set them.
 */
#include "content/cars/CarLights.h"

#include "platform/vehicle/VehicleController.h"

namespace vornask {

void CarLights::Start() {
    mController = GetComponent<VehicleController>();
    Show(false, false);
}

void CarLights::Update() {
    bool braking = false, reversing = false;
    // Without an active controller both flags stay false, so the lamps drop to the dim tail glow.
    if (mController && mController->IsActiveAndEnabled()) {
        const VehicleInputs& inputs = mController->Inputs();
        reversing = mController->CurrentGear() < 0;
        // The gear picks the pedal: in gear -1, throttle 0.5 exceeds 0.1 and counts as braking.
        braking = (reversing ? inputs.throttle : inputs.brake) > kPedal;
    }
    if (!mShown || braking != mBraking || reversing != mReversing) Show(braking, reversing);
}

void CarLights::Show(bool braking, bool reversing) {
    mBraking = braking;
    mReversing = reversing;
    mShown = true;
    if (MeshRenderer* tail = tailLamps.Get()) tail->GetMaterial().SetColor("_EmissionColor", braking ? kBrakeGlow : kTailGlow);
    if (MeshRenderer* reverse = reverseLamps.Get())
        reverse->GetMaterial().SetColor("_EmissionColor", reversing ? kReverseGlow : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

} // namespace vornask
