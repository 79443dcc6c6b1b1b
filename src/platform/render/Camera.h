#pragma once
// Camera: a view of the scene. The main camera is the enabled Camera on the active
// object tagged "MainCamera"; the renderer draws through it. Views look along the
// object's +Z with +Y up (left-handed, as Transform).
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/render/RenderList.h"

namespace vornask {

enum class CameraClear { Skybox = 0, SolidColor = 1 };

class Camera : public Component {
    VORNASK_COMPONENT(Camera, fieldOfView, nearClipPlane, farClipPlane, clearFlags, backgroundColor)
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;   // degrees, vertical
    float nearClipPlane = 0.3f;  // metres
    float farClipPlane = 1000.0f; // metres
    CameraClear clearFlags = CameraClear::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f}; // sRGB, when clearing to a colour

    // The main camera of this run, or null.
    static Camera* Main(const Engine& engine);

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const; // aspect: width / height

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderListEntry<Camera> mEntry;
};

} // namespace vornask
