#pragma once
// VehicleWheel: the visual side of a wheel. It sits on the object of a WheelCollider and
// keeps its wheel model (a separate object, usually under the car) on the collider's pose,
// tilted by the camber. WheelAlign places the model now; it also runs every frame.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vornask {

class WheelCollider;

class VehicleWheel : public Component {
    VORNASK_COMPONENT(VehicleWheel, camber, wheelModel)
public:
    float camber = 0.0f;        // degrees; negative tilts the top of the wheel toward the car
    Ref<GameObject> wheelModel; // the visual wheel

    void LateUpdate() override { WheelAlign(); }
    void WheelAlign();

    // The collider's orientation with the camber tilt, for the wheel's side of the car.
    static glm::quat CamberedRotation(const WheelCollider& wheel, float camberDegrees);
};

} // namespace vornask
