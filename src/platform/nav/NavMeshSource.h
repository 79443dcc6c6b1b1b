#pragma once
// NavMeshSource: the triangles a scene's navigation mesh is made from, gathered by the
// scene's recipe in its Prepare step (worker thread; plain data, no engine objects).
// Positions are world metres (Y up, the engine's axes). A triangle counts as ground when
// it faces up: cross(b - a, c - a) points out of the surface, as MeshData winds its
// triangles; a triangle facing down is never walked on. Give it only what agents may
// drive or walk on (roads and junctions for traffic): everything added is a candidate.
//
//     NavMeshSource source;
//     source.AddMesh(roadMesh);                                  // a MeshData
//     source.AddTriangles(points, indices, streetPose);          // raw vertices + indices
//     auto navMesh = NavMeshBuilder::Build(source, settings);   // throws NavMeshError
//
// Every Add checks its input first and throws NavMeshError, adding nothing, when an
// index is out of range, the index count is not a multiple of three or a position used
// by a triangle is not finite. A transform that mirrors keeps the faces pointing out.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace vornask {

struct MeshData;

class NavMeshSource {
public:
    // `indices` holds three per triangle into `vertices` (metres, moved by `transform`).
    void AddTriangles(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices,
                      const glm::mat4& transform = glm::mat4(1.0f));
    void AddMesh(const MeshData& mesh, const glm::mat4& transform = glm::mat4(1.0f));
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // A flat quad: corners in order round its edge, wound as a triangle would be.
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
    void Clear();

    bool Empty() const { return mIndices.empty(); }
    std::size_t TriangleCount() const { return mIndices.size() / 3; }
    const std::vector<glm::vec3>& Vertices() const { return mVertices; }     // metres, world
    const std::vector<std::uint32_t>& Indices() const { return mIndices; }  // three per triangle

private:
    std::vector<glm::vec3> mVertices;
    std::vector<std::uint32_t> mIndices;
};

} // namespace vornask
