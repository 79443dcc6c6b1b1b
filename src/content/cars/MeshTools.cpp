/*
 * Builds the matrices that place mesh pieces, and rebuilds normals from a mesh's triangles. No
 * state is kept between calls; the Euler form of Pose hands over to the quaternion form.
 */
#include "content/cars/MeshTools.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"

namespace vornask {

glm::mat4 MeshTools::Pose(const glm::vec3& position, const glm::vec3& eulerDegrees, const glm::vec3& scale) {
    return Pose(position, Transform::EulerToQuat(eulerDegrees), scale);
}

glm::mat4 MeshTools::Pose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    // The rightmost factor acts first, so the scale works along the piece's own axes and the
    // position is neither scaled nor turned.
    return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation), scale);
}

void MeshTools::RecomputeNormals(MeshData& mesh) {
    std::vector<glm::vec3> sums(mesh.vertices.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        // Left unnormalised: its length is twice the triangle's area, which is what weights the
        // average.
        glm::vec3 n = glm::cross(mesh.vertices[b].position - mesh.vertices[a].position,
                                 mesh.vertices[c].position - mesh.vertices[a].position);
        sums[a] += n;
        sums[b] += n;
        sums[c] += n;
    }
    // A vertex whose sum is almost zero, such as one in no triangle, keeps its old normal;
    // dividing would blow up.
    for (std::size_t v = 0; v < sums.size(); ++v)
        if (float l = glm::length(sums[v]); l > 1e-12f) mesh.vertices[v].normal = sums[v] / l;
}

// Y to X: a quarter turn about Z (clockwise seen from the front).
glm::mat4 MeshTools::AlongX() { return glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(0, 0, 1)); }

// Y to Z: a quarter turn about X.
glm::mat4 MeshTools::AlongZ() { return glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0)); }

} // namespace vornask
