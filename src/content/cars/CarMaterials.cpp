#include "content/cars/CarMaterials.h"

#include <glm/common.hpp>

namespace vornask {
namespace {

std::shared_ptr<Material> Named(std::shared_ptr<Material> material, const char* name) {
    material->name = name;
    return material;
}

// Glossy parts reflect the captured surroundings (the sky and sun, or the garage).
std::shared_ptr<Material> Reflective(std::shared_ptr<Material> material) {
    material->SetFloat(Material::kEnvironmentMap, 1.0f);
    return material;
}

std::shared_ptr<Material> Glowing(const glm::vec4& color, const glm::vec4& glow, const char* name) {
    auto material = Named(Material::Standard(color, 0.0f, 0.9f), name);
    material->SetColor("_EmissionColor", glow);
    return material;
}

} // namespace

CarMaterials CarMaterials::Make() {
    CarMaterials m;
    // Dark tint, little colour of its own: most of what it shows is the cabin behind it
    // and, at a glancing view, the sky it reflects.
    m.glass = Reflective(Named(Material::Standard({0.1f, 0.13f, 0.16f, 0.5f}, 0.0f, 0.96f), "CarGlass"));
    m.solidGlass = Reflective(Named(Material::Standard({0.1f, 0.13f, 0.16f, 1.0f}, 0.3f, 0.95f), "CarGlassSolid"));
    m.damagedGlass = Named(Material::Standard({0.42f, 0.45f, 0.47f, 1.0f}, 0.1f, 0.35f), "CarGlassCracked");
    m.trim = Named(Material::Standard({0.07f, 0.07f, 0.075f, 1.0f}, 0.0f, 0.35f), "CarTrim");
    m.chrome = Reflective(Named(Material::Standard({0.86f, 0.87f, 0.9f, 1.0f}, 1.0f, 0.88f), "CarChrome"));
    // Emission above 1 is HDR: the head lamps (about 1.6 linear) pass the bloom threshold.
    m.headLamp = Glowing({0.95f, 0.95f, 0.9f, 1.0f}, {1.23f, 1.2f, 1.05f, 1.0f}, "CarHeadLamp");
    m.tailLamp = Glowing({0.7f, 0.04f, 0.04f, 1.0f}, {0.8f, 0.05f, 0.03f, 1.0f}, "CarTailLamp");
    m.reverseLamp = Named(Material::Standard({0.82f, 0.82f, 0.8f, 1.0f}, 0.0f, 0.9f), "CarReverseLamp");
    m.brokenLamp = Named(Material::Standard({0.12f, 0.11f, 0.1f, 1.0f}, 0.0f, 0.2f), "CarLampBroken");
    m.plate = Named(Material::Standard({0.92f, 0.9f, 0.8f, 1.0f}, 0.0f, 0.5f), "CarPlate");
    m.interior = Named(Material::Standard({0.24f, 0.22f, 0.2f, 1.0f}, 0.0f, 0.2f), "CarInterior");
    m.tyre = Named(Material::Standard({0.05f, 0.05f, 0.055f, 1.0f}, 0.0f, 0.22f), "CarTyre");
    m.rim = Reflective(Named(Material::Standard({0.78f, 0.79f, 0.82f, 1.0f}, 1.0f, 0.75f), "CarRim"));
    m.brake = Named(Material::Standard({0.32f, 0.31f, 0.3f, 1.0f}, 0.8f, 0.5f), "CarBrake");
    return m;
}

std::shared_ptr<Material> CarMaterials::Paint(const glm::vec4& color, float metallic, float glossiness) {
    return Reflective(Named(Material::Standard(color, metallic, glossiness), "BodyMaterial"));
}

std::shared_ptr<Material> CarMaterials::DestroyedPaint(const glm::vec4& color) {
    const glm::vec4 soot(0.09f, 0.075f, 0.065f, 1.0f);
    return Named(Material::Standard(glm::mix(color, soot, 0.72f), 0.1f, 0.15f), "BodyDestroyedMaterial");
}

} // namespace vornask
