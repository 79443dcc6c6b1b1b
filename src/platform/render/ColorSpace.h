#pragma once
// Colour conversions for glm colours: game colours are authored in sRGB (see Color);
// shading sums linear light. The scene renderer converts each colour once, on the CPU,
// where it becomes a uniform or an effect vertex colour, so its mesh, sky and effect
// shaders see linear values only (the UI converts its sRGB vertex colours in its shaders).
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Color.h"

namespace vornask {

inline glm::vec3 SrgbToLinear(const glm::vec3& c) { return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b)}; }

// Alpha stays as it is.
inline glm::vec4 SrgbToLinear(const glm::vec4& c) { return {SrgbToLinear(glm::vec3(c)), c.a}; }

} // namespace vornask
