#include "garage/MouseOrbitImproved.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace vornask {

void MouseOrbitImproved::Start() {
    glm::vec3 angles = GetTransform().EulerAngles();
    x = angles.y;
    // Angles read back in [0, 360): a camera pitched up reads 350, which is -10 here.
    y = angles.x > 180.0f ? angles.x - 360.0f : angles.x;
    rigidbody = GetComponent<Rigidbody>();
    if (rigidbody) {
        rigidbody->freezeRotationX = true;
        rigidbody->freezeRotationY = true;
        rigidbody->freezeRotationZ = true;
    }
}

float MouseOrbitImproved::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

void MouseOrbitImproved::LateUpdate() {
    if (!target) return;
    const Input* input = GetEngine().GetServices().Get<Input>();
    if (input && input->TouchCount() > 0) {
        // Touch movement comes in screen pixels, y down; the orbit counts y up.
        glm::vec2 delta = input->GetTouch(0).delta;
        float upward = -delta.y;
        x += delta.x * xSpeed * distance * 0.02f;
        y -= upward * ySpeed * 0.02f; // no distance factor on the pitch
    }
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    glm::quat rotation = Transform::EulerToQuat(glm::vec3(y, x, 0.0f));
    float scroll = input ? input->Scroll() : 0.0f;
    distance = std::clamp(distance - scroll * 5.0f, distanceMin, distanceMax);

    // Something between the target and where the camera was pulls it in for this frame
    // (after the clamp, so it may end closer than distanceMin). The camera's own body
    // is not in the way.
    glm::vec3 focus = target->GetTransform().Position();
    RaycastHit hit;
    QueryFilter filter;
    filter.ignore = rigidbody.Get();
    if (PhysicsWorld* world = PhysicsWorld::Find(GetEngine());
        world && world->Linecast(focus, GetTransform().Position(), hit, filter))
        distance -= hit.distance;
    GetTransform().SetRotation(rotation);
    GetTransform().SetPosition(focus + rotation * glm::vec3(0.0f, 0.0f, -distance));
}

} // namespace vornask
