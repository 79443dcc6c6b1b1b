/*
 * Takes the six clip planes out of a view-projection matrix and tests boxes against them, one
 * plane at a time.
 */
#include "platform/render/Frustum.h"

#include <glm/geometric.hpp>

namespace vornask {

Frustum::Frustum(const glm::mat4& m) {
    // glm indexes by column first, so a row is gathered across the four columns.
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    mPlanes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (glm::vec4& p : mPlanes) p /= glm::length(glm::vec3(p));
}

bool Frustum::Intersects(const glm::vec3& centre, const glm::vec3& extents) const {
    for (const glm::vec4& p : mPlanes) {
        const glm::vec3 n(p);
        // The box's half-width along the normal: extents (1, 2, 3) and normal (0, 1, 0) give 2, so
        // a centre at -1.5 stays and one at -2.5 is culled.
        const float reach = glm::dot(extents, glm::abs(n));
        if (glm::dot(n, centre) + p.w < -reach) return false;
    }
    return true;
}

bool Frustum::IntersectsSwept(const glm::vec3& centre, const glm::vec3& extents, const glm::vec3& sweep) const {
    for (const glm::vec4& p : mPlanes) {
        const glm::vec3 n(p);
        const float reach = glm::dot(extents, glm::abs(n));
        const float here = glm::dot(n, centre) + p.w;
        if (here < -reach && here + glm::dot(n, sweep) < -reach) return false;
    }
    return true;
}

} // namespace vornask
