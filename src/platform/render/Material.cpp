/*
 * Keeps a material's shader name and its named colours, floats and textures in vectors of
 * name/value pairs. Setters and getters both go through Find, a linear search by exact name: a
 * setter overwrites the value it finds or appends a new pair, so a name occurs once per list and
 * pairs stay in the order they were first set. Getters return a fallback for an absent name;
 * HasColor and HasFloat tell that apart from a stored value equal to the fallback.
 */
#include "platform/render/Material.h"

#include "platform/render/Texture.h"

namespace vornask {

// The pointer leads into the vector itself, so use it before anything is appended to the same
// list.
template <class T> T* Material::Find(std::vector<std::pair<std::string, T>>& list, std::string_view name) {
    for (auto& [key, value] : list)
        if (key == name) return &value;
    return nullptr;
}

template <class T>
const T* Material::Find(const std::vector<std::pair<std::string, T>>& list, std::string_view name) {
    for (const auto& [key, value] : list)
        if (key == name) return &value;
    return nullptr;
}

Material::Material(std::string shader) : mShader(std::move(shader)) {
    // These defaults are added only at construction. A later SetShader changes the name alone and
    // leaves the stored values as they were.
    if (mShader == "Standard") {
        SetColor("_Color", glm::vec4(1.0f));
        SetFloat("_Metallic", 0.0f);
        SetFloat("_Glossiness", 0.5f);
    }
}

std::shared_ptr<Material> Material::Standard(const glm::vec4& color, float metallic, float glossiness) {
    auto material = Make("Standard");
    material->SetColor(color);
    material->SetFloat("_Metallic", metallic);
    material->SetFloat("_Glossiness", glossiness);
    return material;
}

std::shared_ptr<Material> Material::ProceduralSky() {
    auto sky = Make("Skybox/Procedural");
    sky->name = "Sky";
    sky->SetColor("_SkyTint", glm::vec4(0.33f, 0.52f, 0.86f, 1.0f));
    sky->SetColor("_HorizonColor", glm::vec4(0.78f, 0.85f, 0.93f, 1.0f));
    sky->SetColor("_GroundColor", glm::vec4(0.37f, 0.35f, 0.34f, 1.0f));
    sky->SetFloat("_SunSize", 0.04f);
    sky->SetFloat("_SunSizeConvergence", 5.0f);
    sky->SetFloat("_AtmosphereThickness", 1.0f);
    sky->SetFloat("_Exposure", 1.3f);
    return sky;
}

void Material::SetColor(std::string_view name, const glm::vec4& color) {
    if (glm::vec4* found = Find(mColors, name)) *found = color;
    else mColors.emplace_back(std::string(name), color);
}

glm::vec4 Material::GetColor(std::string_view name) const {
    const glm::vec4* found = Find(mColors, name);
    return found ? *found : glm::vec4(1.0f);
}

bool Material::HasColor(std::string_view name) const { return Find(mColors, name) != nullptr; }

void Material::SetFloat(std::string_view name, float value) {
    if (float* found = Find(mFloats, name)) *found = value;
    else mFloats.emplace_back(std::string(name), value);
}

float Material::GetFloat(std::string_view name) const {
    const float* found = Find(mFloats, name);
    return found ? *found : 0.0f;
}

bool Material::HasFloat(std::string_view name) const { return Find(mFloats, name) != nullptr; }

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    // A null texture is stored like any other, so GetTexture gives null both for it and for a name
    // never set.
    if (auto* found = Find(mTextures, name)) *found = std::move(texture);
    else mTextures.emplace_back(std::string(name), std::move(texture));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const auto* found = Find(mTextures, name);
    return found ? *found : nullptr;
}

} // namespace vornask
