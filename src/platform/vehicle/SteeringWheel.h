#pragma once
// SteeringWheel: the on-screen steering wheel. Dragging sideways turns it (up to half a
// turn each way); released, it springs back to the centre. The player's car reads the
// enabled wheel while the steering method is SteeringWheel.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerTarget.h"

namespace vornask {

class SteeringWheel : public Component, public PointerTarget {
    VORNASK_COMPONENT(SteeringWheel, angle, maxAngle, degreesPerPixel, returnSpeed, held)
public:
    float angle = 0.0f;            // degrees, positive turns right
    float maxAngle = 180.0f;       // degrees
    float degreesPerPixel = 0.6f;  // degrees per pixel of drag
    float returnSpeed = 540.0f;    // degrees per second back to the centre
    bool held = false;

    float Steer() const { return maxAngle > 0.0f ? angle / maxAngle : 0.0f; } // -1..1

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown() override { held = true; }
    void OnPointerUp() override { held = false; }
    void OnDrag(float dx, float dy) override;

    static const std::vector<SteeringWheel*>& Enabled();
};

} // namespace vornask
