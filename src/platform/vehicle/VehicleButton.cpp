#include "platform/vehicle/VehicleButton.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/RunStatic.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TrailRenderer.h"

namespace vornask {
namespace {

RunStatic<std::vector<VehicleButton*>> gEnabled;

} // namespace

const std::vector<VehicleButton*>& VehicleButton::Enabled() { return *gEnabled; }

void VehicleButton::OnEnable() { gEnabled->push_back(this); }

void VehicleButton::OnDisable() {
    std::erase(*gEnabled, this);
    pressing = false;
    NosRuning = false;
    input = 0.0f;
}

void VehicleButton::Update() {
    float step = GetEngine().GetTime().DeltaTime();
    input = pressing ? std::min(input + sensitivity * step, 1.0f) : std::max(input - gravity * step, 0.0f);
}

void VehicleButton::OnPointerDown() {
    pressing = true;
    if (Nos) NosRuning = true;
}

void VehicleButton::OnPointerUp() {
    pressing = false;
    if (!Nos) return;
    NosRuning = false;
    // Releasing nitro puts the scene's look back: the nitro trails (the drive's trail
    // list is the objects tagged "trials") stop, and the ambient light turns grey.
    Engine& engine = GetEngine();
    for (GameObject* trail : engine.FindAllWithTag("trials"))
        for (TrailRenderer* renderer : trail->GetComponentsInChildren<TrailRenderer>(true)) renderer->emitting = false;
    RenderSettings::Of(engine).ambientLight = glm::vec4(197.0f / 255.0f, 197.0f / 255.0f, 197.0f / 255.0f, 0.0f);
}

} // namespace vornask
