/*
 * Switches the orbit component on or off each frame from the touch count and CanRotate, which
 * other garage code sets.
 */
#include "garage/OrbitListener.h"

#include "garage/MouseOrbitImproved.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace vornask {

void OrbitListener::Start() { mouseOrbitImproved = GetComponent<MouseOrbitImproved>(); }

void OrbitListener::Update() {
    if (!mouseOrbitImproved) return;
    const Input* input = GetEngine().GetServices().Get<Input>();
    bool touching = input && input->TouchCount() > 0;
    // Mouse input alone leaves the orbit disabled.
    mouseOrbitImproved->SetEnabled(touching && CanRotate);
}

} // namespace vornask
