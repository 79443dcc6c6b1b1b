#pragma once
// Frustum: the six planes of a view-projection (GL clip conventions), for culling boxes.
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace vornask {

class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    // True when the box (world centre and half extents) may be seen.
    bool Intersects(const glm::vec3& centre, const glm::vec3& extents) const;
    // True when the box, swept along `sweep` (metres, world), may be seen: the hull of the
    // box and its moved copy is outside a plane only when both are.
    bool IntersectsSwept(const glm::vec3& centre, const glm::vec3& extents, const glm::vec3& sweep) const;

private:
    std::array<glm::vec4, 6> mPlanes;
};

} // namespace vornask
