#pragma once
// Material: how a surface is shaded, shared by every MeshRenderer that points at it (a
// change shows on all of them from the next frame). A shader by name plus named values:
//   "Standard"            metallic/glossiness PBR: _Color, _Metallic, _Glossiness,
//                         _EmissionColor, textures _MainTex
//   "Unlit"               _Color (and _MainTex) with no lighting
//   "Skybox/Procedural"   the sky: _SkyTint, _GroundColor, _HorizonColor, _SunSize,
//                         _SunSizeConvergence, _AtmosphereThickness, _Exposure
// Colours are given as the player sees them (sRGB, 0..1); alpha below 1 draws blended.
// A "Standard" material with kEnvironmentMap set to 1 reflects the captured environment
// (see ReflectionProbe: the sky with its sun, or a room) instead of the sky's gradient,
// blurred by its roughness; it costs a texture tap a pixel, so car paint, chrome and glass
// ask for it and broad scenery does not.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/Color.h"

namespace vornask {

class Texture;

class Material {
public:
    explicit Material(std::string shader = "Standard");
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    static std::shared_ptr<Material> Make(std::string shader = "Standard") {
        return std::make_shared<Material>(std::move(shader));
    }
    // A "Standard" material of one colour.
    static std::shared_ptr<Material> Standard(const glm::vec4& color, float metallic = 0.0f, float glossiness = 0.5f);
    // The procedural sky with its default look.
    static std::shared_ptr<Material> ProceduralSky();

    const std::string& Shader() const { return mShader; }
    void SetShader(std::string shader) { mShader = std::move(shader); }
    std::string name;

    static constexpr const char* kEnvironmentMap = "_EnvironmentMap";

    // `_Color`.
    glm::vec4 Color() const { return GetColor("_Color"); }
    void SetColor(const glm::vec4& color) { SetColor("_Color", color); }
    void SetColor(const vornask::Color& color) { SetColor("_Color", glm::vec4(color.r, color.g, color.b, color.a)); }
    void SetColor(std::string_view name, const vornask::Color& color) {
        SetColor(name, glm::vec4(color.r, color.g, color.b, color.a));
    }

    void SetColor(std::string_view name, const glm::vec4& color);
    glm::vec4 GetColor(std::string_view name) const; // (1,1,1,1) when unset
    bool HasColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const; // 0 when unset
    bool HasFloat(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

    const std::vector<std::pair<std::string, glm::vec4>>& Colors() const { return mColors; }
    const std::vector<std::pair<std::string, float>>& Floats() const { return mFloats; }

private:
    template <class T> static T* Find(std::vector<std::pair<std::string, T>>& list, std::string_view name);
    template <class T> static const T* Find(const std::vector<std::pair<std::string, T>>& list, std::string_view name);

    std::string mShader;
    std::vector<std::pair<std::string, glm::vec4>> mColors;
    std::vector<std::pair<std::string, float>> mFloats;
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>> mTextures;
};

} // namespace vornask
