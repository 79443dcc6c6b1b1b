#pragma once
// MeshTools: small operations on MeshData that content builders share: placing a piece
// (translate, rotate, scale) and smoothing normals again after vertices moved.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/MeshData.h"

namespace vornask {

class MeshTools {
public:
    // The matrix that scales, then rotates (Euler degrees, Transform's order), then moves.
    static glm::mat4 Pose(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.0f),
                          const glm::vec3& scale = glm::vec3(1.0f));
    static glm::mat4 Pose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale = glm::vec3(1.0f));
    // Normals as the area-weighted average of the faces around each vertex; vertices that
    // are not shared (hard edges) keep their face's normal.
    static void RecomputeNormals(MeshData& mesh);
    // Turns a shape whose height runs along Y so that it runs along `axis` (X or Z).
    static glm::mat4 AlongX();
    static glm::mat4 AlongZ();
};

} // namespace vornask
