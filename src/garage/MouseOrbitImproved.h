#pragma once
// MouseOrbitImproved: the garage camera's touch orbit around `target`. The first touch's
// movement turns the camera (yaw scaled by the distance, pitch within limits), the scroll
// wheel zooms, and a collider between target and camera pulls the camera in.
#include "platform/core/Component.h"

namespace vornask {

class Rigidbody;

class MouseOrbitImproved : public Component {
    VORNASK_COMPONENT(MouseOrbitImproved, target, distance, xSpeed, ySpeed, yMinLimit, yMaxLimit, distanceMin,
                      distanceMax)
public:
    Ref<GameObject> target; // without it the orbit does nothing
    float distance = 5.0f;  // metres
    float xSpeed = 120.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -20.0f; // degrees
    float yMaxLimit = 80.0f;  // degrees
    float distanceMin = 0.5f; // metres
    float distanceMax = 15.0f;

    void Start() override;
    void LateUpdate() override;

    // Keeps a pitch within ±360, then within the limits.
    static float ClampAngle(float angle, float min, float max);

private:
    Ref<Rigidbody> rigidbody;
    float x = 0.0f; // yaw, degrees
    float y = 0.0f; // pitch, degrees
};

} // namespace vornask
