#pragma once
// RenderSettings: the look of the run's scenes: ambient light, sky reflections, the sky
// material, fog and the sun. One per run (an engine service made on first use); scene
// builders and game code set it, the renderer reads it every frame.
#include <memory>

#include <glm/vec4.hpp>

#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace vornask {

class Engine;
class Light;

enum class FogMode { Linear = 0, Exponential = 1, ExponentialSquared = 2 };

class RenderSettings {
public:
    static RenderSettings& Of(Engine& engine);

    // Ambient light: from the sky colour above to the ground colour below (sRGB).
    glm::vec4 ambientLight{0.52f, 0.58f, 0.68f, 1.0f}; // the sky colour of the ambient
    glm::vec4 ambientGroundColor{0.30f, 0.28f, 0.26f, 1.0f};
    float ambientIntensity = 1.0f;
    float reflectionIntensity = 1.0f; // 0..1, scales sky reflections
    std::shared_ptr<Material> skybox = Material::ProceduralSky();

    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    glm::vec4 fogColor{0.62f, 0.68f, 0.76f, 1.0f}; // sRGB
    float fogDensity = 0.01f;          // per metre, exponential modes
    float fogStartDistance = 30.0f;    // metres, linear mode
    float fogEndDistance = 300.0f;     // metres, linear mode

    // The sun: lights the sky's sun disc and casts the shadows; null picks the brightest
    // enabled directional light.
    Ref<Light> sun;
};

} // namespace vornask
