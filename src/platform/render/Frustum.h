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

private:
    std::array<glm::vec4, 6> mPlanes;
};

} // namespace vornask
