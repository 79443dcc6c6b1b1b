#pragma once
// VehicleCamera: the chase camera. Each frame it glides toward a point behind and above
// the player car and looks at the car; behind means between the car's heading and its
// direction of travel, so in a drift the view turns to where the car is going and shows
// the car at its angle; it leads by the car's speed so the distance holds at any speed.
// Disabled, it stays where it is; enabled again, it resumes from there.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/VehicleController.h"

namespace vornask {

class VehicleCamera : public Component {
    VORNASK_COMPONENT(VehicleCamera, playerCar, TPSDistance, TPSHeight)
public:
    Ref<VehicleController> playerCar;
    float TPSDistance = 6.5f;      // metres behind the car
    float TPSHeight = 2.2f;        // metres above the car
    float TPSLookHeight = 0.9f;    // metres above the car's origin the camera looks at
    float TPSFollowRate = 8.0f;    // 1/s: how fast the camera closes on its place
    float TPSTurnRate = 5.0f;      // 1/s: how fast the view turns around the car
    float TPSDriftLook = 0.6f;     // share of the slip angle the view turns toward the travel

    void LateUpdate() override;

    // Where the camera wants to be for a car pose and travel direction (no smoothing).
    glm::vec3 DesiredPosition(const glm::vec3& carPosition, const glm::vec3& behindDirection) const;

private:
    glm::vec3 mBehind{0.0f}; // smoothed unit direction from the car to the camera, on the ground plane
    bool mHasBehind = false;
};

} // namespace vornask
