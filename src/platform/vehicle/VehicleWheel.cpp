#include "platform/vehicle/VehicleWheel.h"

#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace vornask {
namespace {

// -1 for a wheel on the car's left, 1 on its right.
float Side(const WheelCollider& wheel) {
    const Rigidbody* body = wheel.AttachedRigidbody();
    glm::vec3 at = wheel.GetTransform().TransformPoint(wheel.center);
    float x = body ? body->GetTransform().InverseTransformPoint(at).x : wheel.GetTransform().LocalPosition().x;
    return x < 0.0f ? -1.0f : 1.0f;
}

} // namespace

glm::quat VehicleWheel::CamberedRotation(const WheelCollider& wheel, float camberDegrees) {
    glm::vec3 position;
    glm::quat pose;
    wheel.GetWorldPose(position, pose);
    // The pose is body × steer × spin; the tilt goes between steer and spin, about the
    // wheel's forward axis. Negative camber leans the top inward on either side.
    glm::quat spin = glm::angleAxis(wheel.SpinAngle(), glm::vec3(1, 0, 0));
    glm::quat tilt = glm::angleAxis(glm::radians(-camberDegrees * Side(wheel)), glm::vec3(0, 0, 1));
    return pose * glm::inverse(spin) * tilt * spin;
}

void VehicleWheel::WheelAlign() {
    const WheelCollider* wheel = GetComponent<WheelCollider>();
    GameObject* model = wheelModel.Get();
    if (!wheel || !model) return;
    glm::vec3 position;
    glm::quat rotation;
    wheel->GetWorldPose(position, rotation);
    model->GetTransform().SetPositionAndRotation(position, CamberedRotation(*wheel, camber));
}

} // namespace vornask
