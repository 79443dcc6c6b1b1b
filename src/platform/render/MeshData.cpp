/*
 * Measures, joins and inverts triangle meshes held as plain vertex and index lists. Append and
 * FlipWinding change winding and normals together, so a mesh whose triangles agree with its
 * normals still does afterwards.
 */
#include "platform/render/MeshData.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace vornask {

Bounds MeshData::ComputeBounds() const {
    if (vertices.empty()) return {};
    // Starting from a real vertex matters: starting from zeros would stretch the box to the origin
    // for a mesh that lies away from it.
    Bounds bounds{vertices.front().position, vertices.front().position};
    for (const Vertex& v : vertices) {
        bounds.min = glm::min(bounds.min, v.position);
        bounds.max = glm::max(bounds.max, v.position);
    }
    return bounds;
}

namespace {
// Room for `more` items, doubling so that many appends stay linear in total.
template <class List> void Grow(List& list, std::size_t more) {
    if (list.capacity() < list.size() + more) list.reserve(std::max(2 * list.capacity(), list.size() + more));
}
} // namespace

void MeshData::Append(const MeshData& other, const glm::mat4& transform) {
    // Taken before any vertex is added, as the other mesh counts from its own 0: after 24
    // vertices, its index 5 becomes 29.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // The transform must be invertible, so no axis may have a scale of zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    Grow(vertices, other.vertices.size());
    for (const Vertex& v : other.vertices) {
        Vertex moved = v;
        moved.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        moved.normal = glm::normalize(normalMatrix * v.normal);
        vertices.push_back(moved);
    }
    Grow(indices, other.indices.size());
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        // A mirroring transform turns the winding around; keep faces pointing out.
        std::uint32_t a = other.indices[i], b = other.indices[i + 1], c = other.indices[i + 2];
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {base + a, base + b, base + c});
    }
}

void MeshData::FlipWinding() {
    // Swapping two corners of a triangle reverses its facing.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
    for (Vertex& v : vertices) v.normal = -v.normal;
}

} // namespace vornask
