#pragma once
// Light: a directional light (the sun: lights along the object's +Z, may cast shadows)
// or a point light (falls off to nothing at `range`).
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/render/RenderList.h"

namespace vornask {

enum class LightType { Directional = 0, Point = 1 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public Component {
    VORNASK_COMPONENT(Light, type, color, intensity, range, shadows, shadowStrength)
public:
    LightType type = LightType::Directional;
    glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f}; // sRGB
    float intensity = 1.0f;
    float range = 10.0f;         // metres, point lights
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f; // 0..1

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderListEntry<Light> mEntry;
};

} // namespace vornask
