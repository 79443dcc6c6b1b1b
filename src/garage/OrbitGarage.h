#pragma once
// OrbitGarage: turns its object from drags over a screen area (bound in the scene): yaw
// from horizontal drags, pitch from vertical ones within limits.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace vornask {

class OrbitGarage : public Component {
    VORNASK_COMPONENT(OrbitGarage, orbitX, orbitY, orbitXSpeed, orbitYSpeed, minOrbitY, maxOrbitY)
public:
    float orbitX = 0.0f;       // yaw, degrees
    float orbitY = 0.0f;       // pitch, degrees
    float orbitXSpeed = 7.5f;  // degrees per unit of drag (× 0.02)
    float orbitYSpeed = 5.0f;
    float minOrbitY = -20.0f;  // degrees
    float maxOrbitY = 80.0f;

    // pointerData: the drag's movement since the last event, screen units, y up.
    void OnDrag(glm::vec2 pointerData);
    void LateUpdate() override;

private:
    float orbitResetTimer = 0.0f;
    glm::quat orbitRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace vornask
