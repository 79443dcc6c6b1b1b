/*
 * Turns sideways drag into a clamped wheel angle, springs it back to zero once released, and lists
 * the enabled wheels for the input reader.
 */
#include "platform/vehicle/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/RunStatic.h"

namespace vornask {
namespace {
RunStatic<std::vector<SteeringWheel*>> gEnabledWheels;
} // namespace

const std::vector<SteeringWheel*>& SteeringWheel::Enabled() { return *gEnabledWheels; }

void SteeringWheel::OnEnable() { gEnabledWheels->push_back(this); }

void SteeringWheel::OnDisable() {
    std::erase(*gEnabledWheels, this);
    // A wheel disabled in mid-drag comes back released and centred.
    held = false;
    angle = 0.0f;
}

void SteeringWheel::OnDrag(float dx, float) {
    angle = std::clamp(angle + dx * degreesPerPixel, -maxAngle, maxAngle);
}

void SteeringWheel::Update() {
    if (!held) {
        float back = returnSpeed * GetEngine().GetTime().UnscaledDeltaTime();
        // The last step lands on 0 instead of overshooting: with back at 10.8, an angle of 8 would
        // otherwise swing to -2.8.
        angle = std::abs(angle) <= back ? 0.0f : angle - std::copysign(back, angle);
    }
    // The widget turns with the wheel (clockwise on screen for a right turn).
    GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(-angle), glm::vec3(0, 0, 1)));
}

} // namespace vornask
