/*
 * Ramps each on-screen button's input up or down per frame from its pressed flag, and lists the
 * enabled buttons for the input reader.
 */
#include "platform/vehicle/VehicleButton.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/RunStatic.h"

namespace vornask {
namespace {

RunStatic<std::vector<VehicleButton*>> gEnabled;

} // namespace

const std::vector<VehicleButton*>& VehicleButton::Enabled() { return *gEnabled; }

void VehicleButton::OnEnable() { gEnabled->push_back(this); }

void VehicleButton::OnDisable() {
    std::erase(*gEnabled, this);
    // A button disabled while held comes back released, with no leftover input.
    pressing = false;
    NosRuning = false;
    input = 0.0f;
}

void VehicleButton::Update() {
    float step = GetEngine().GetTime().DeltaTime();
    // At the default rates a full press takes 1/6 second and a full release 1/8.
    input = pressing ? std::min(input + sensitivity * step, 1.0f) : std::max(input - gravity * step, 0.0f);
}

void VehicleButton::OnPointerDown() {
    pressing = true;
    if (Nos) NosRuning = true;
}

// The nitro look (trails, light) is the game's: it follows NosRuning.
void VehicleButton::OnPointerUp() {
    pressing = false;
    if (Nos) NosRuning = false;
}

} // namespace vornask
