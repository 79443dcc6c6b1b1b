/*
 * Adds up drags as yaw and pitch angles, which LateUpdate limits and turns into the object's
 * rotation.
 */
#include "garage/OrbitGarage.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace vornask {

void OrbitGarage::OnDrag(glm::vec2 pointerData) {
    // At the default speed a 10-unit drag turns 1.5 degrees.
    orbitX += pointerData.x * orbitXSpeed * 0.02f;
    orbitY -= pointerData.y * orbitYSpeed * 0.02f;
    orbitResetTimer = 0.0f;
}

void OrbitGarage::LateUpdate() {
    orbitY = std::clamp(orbitY, minOrbitY, maxOrbitY);
    orbitRotation = Transform::EulerToQuat(glm::vec3(orbitY, orbitX, 0.0f));
    GetTransform().SetRotation(orbitRotation);
}

} // namespace vornask
