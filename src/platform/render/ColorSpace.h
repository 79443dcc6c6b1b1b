#pragma once
// Colour conversions: game colours are sRGB as the player sees them; shading is linear.
#include <cmath>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace vornask {

inline float SrgbToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

inline glm::vec3 SrgbToLinear(const glm::vec3& c) { return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b)}; }

// Alpha stays as it is.
inline glm::vec4 SrgbToLinear(const glm::vec4& c) { return {SrgbToLinear(glm::vec3(c)), c.a}; }

} // namespace vornask
