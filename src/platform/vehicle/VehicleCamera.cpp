#include "platform/vehicle/VehicleCamera.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace vornask {
namespace {

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    float length = glm::length(v);
    return length > 1e-4f ? v / length : glm::vec3(0.0f);
}

// Rotates a ground-plane direction by degrees about the vertical (positive turns right).
glm::vec3 Yawed(const glm::vec3& direction, float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * direction;
}

} // namespace

glm::vec3 VehicleCamera::DesiredPosition(const glm::vec3& carPosition, const glm::vec3& behindDirection) const {
    return carPosition + behindDirection * TPSDistance + glm::vec3(0.0f, TPSHeight, 0.0f);
}

void VehicleCamera::LateUpdate() {
    VehicleController* car = playerCar.Get();
    if (!car) return;
    const float step = GetEngine().GetTime().DeltaTime();
    const Rigidbody* body = car->Body();
    glm::vec3 carPosition = body ? body->InterpolatedPosition() : car->GetTransform().Position();
    glm::vec3 heading = Flat(car->GetTransform().Forward());
    if (glm::length(heading) < 0.5f) return;
    // Look partly along the travel: the slip angle turns the view toward where the car goes.
    glm::vec3 behind = -Yawed(heading, car->SlipAngle() * TPSDriftLook);
    if (!mHasBehind) {
        mBehind = behind;
        mHasBehind = true;
    }
    mBehind = Flat(mBehind + (behind - mBehind) * (1.0f - std::exp(-TPSTurnRate * step)));
    if (glm::length(mBehind) < 0.5f) mBehind = behind;

    Transform& t = GetTransform();
    // Leading by the car's velocity over the follow rate keeps the distance at speed.
    glm::vec3 lead = body ? body->Velocity() / TPSFollowRate : glm::vec3(0.0f);
    glm::vec3 desired = DesiredPosition(carPosition, mBehind) + lead;
    t.SetPosition(t.Position() + (desired - t.Position()) * (1.0f - std::exp(-TPSFollowRate * step)));
    t.LookAt(carPosition + glm::vec3(0.0f, TPSLookHeight, 0.0f));
}

} // namespace vornask
