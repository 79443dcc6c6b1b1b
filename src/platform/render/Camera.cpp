/*
 * Chooses the camera a scene is seen through and derives left-handed view and projection matrices
 * from its transform and lens fields. A camera is in the render world's camera list only while
 * enabled.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/render/RenderWorld.h"

namespace vornask {

Camera* Camera::Main(const Engine& engine) {
    for (GameObject* object : engine.FindAllWithTag(kMainCameraTag))
        for (Camera* camera : object->GetComponents<Camera>())
            if (camera->IsActiveAndEnabled()) return camera;
    return nullptr;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    glm::vec3 eye = t.Position();
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // The clamps keep the projection finite: near 0 and far 0 become 0.001 and 0.011, so the depth
    // range is not empty.
    float nearPlane = std::max(nearClipPlane, 0.001f);
    float farPlane = std::max(farClipPlane, nearPlane + 0.01f);
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), std::max(aspect, 0.01f), nearPlane,
                                 farPlane);
}

void Camera::OnEnable() { mEntry.Join(RenderWorld::Of(GetEngine()).cameras, this); }
void Camera::OnDisable() { mEntry.Leave(); }

} // namespace vornask
