/*
 * Gathers triangles from separate meshes and poses into one vertex list and one index list in
 * world space. The other adding methods all end in AddTriangles, which checks the whole input,
 * appends the moved vertices and then appends the indices shifted to match. The shift keeps
 * indices valid across calls, so the two lists have to grow and be cleared together.
 */
#include "platform/nav/NavMeshSource.h"

#include <cmath>
#include <string>

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "platform/nav/NavMeshError.h"
#include "platform/render/MeshData.h"

namespace vornask {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Throws for the first thing wrong with the input, before anything is added.
void Check(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices, const glm::mat4& transform) {
    if (indices.size() % 3 != 0)
        throw NavMeshError("navigation triangles: " + std::to_string(indices.size()) +
                           " indices is not a whole number of triangles (three each)");
    for (int c = 0; c < 4; ++c)
        if (!Finite(glm::vec3(transform[c])) || !std::isfinite(transform[c][3]))
            throw NavMeshError("navigation triangles: the transform is not finite");
    // Only vertices that a triangle uses are tested, so a non-finite one that no index names is
    // accepted. The range test comes first because the next test reads through the index.
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= vertices.size())
            throw NavMeshError("navigation triangles: index " + std::to_string(i) + " is " + std::to_string(indices[i]) +
                               ", past the " + std::to_string(vertices.size()) + " vertices");
        if (!Finite(vertices[indices[i]]))
            throw NavMeshError("navigation triangles: vertex " + std::to_string(indices[i]) + " is not a finite position");
    }
}

} // namespace

void NavMeshSource::AddTriangles(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices,
                                 const glm::mat4& transform) {
    Check(vertices, indices, transform);
    // Incoming indices count from this call's first vertex. With 4 vertices already stored, an
    // incoming index 2 is written as 6.
    const auto base = static_cast<std::uint32_t>(mVertices.size());
    mVertices.reserve(mVertices.size() + vertices.size());
    for (const glm::vec3& v : vertices) mVertices.push_back(glm::vec3(transform * glm::vec4(v, 1.0f)));
    // A mirroring transform turns the winding around; swap two corners to keep faces up.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    mIndices.reserve(mIndices.size() + indices.size());
    // Scaling by -1 along x gives a determinant of -1, so corners 0, 1, 2 are stored as 0, 2, 1.
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        mIndices.push_back(base + indices[t]);
        mIndices.push_back(base + indices[t + (mirrored ? 2 : 1)]);
        mIndices.push_back(base + indices[t + (mirrored ? 1 : 2)]);
    }
}

void NavMeshSource::AddMesh(const MeshData& mesh, const glm::mat4& transform) {
    std::vector<glm::vec3> points;
    points.reserve(mesh.vertices.size());
    // AddTriangles needs the positions packed side by side, so they are copied out of the vertex
    // structs.
    for (const Vertex& v : mesh.vertices) points.push_back(v.position);
    AddTriangles(points, mesh.indices, transform);
}

void NavMeshSource::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 points[] = {a, b, c};
    const std::uint32_t indices[] = {0, 1, 2};
    AddTriangles(points, indices);
}

void NavMeshSource::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    const glm::vec3 points[] = {a, b, c, d};
    // The quad is split along a-c into a, b, c and a, c, d, which both keep the winding of the
    // corners.
    const std::uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    AddTriangles(points, indices);
}

void NavMeshSource::Clear() {
    mVertices.clear();
    mIndices.clear();
}

} // namespace vornask
