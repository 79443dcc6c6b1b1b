#pragma once
// TriangleMesh: vertices and triangle indices for a MeshCollider. Meshes are shared
// (copies of an object point at the same mesh); the search tree Bullet needs for a
// static mesh is built once per mesh, on first use, and shared too.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace vornask {

struct TriangleMeshTree;

class TriangleMesh {
public:
    TriangleMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    ~TriangleMesh();
    TriangleMesh(const TriangleMesh&) = delete;

    const std::vector<glm::vec3>& Vertices() const { return mVertices; } // metres, mesh space
    const std::vector<std::uint32_t>& Indices() const { return mIndices; } // three per triangle
    std::size_t TriangleCount() const { return mIndices.size() / 3; }
    // False when the mesh has no triangle or an index is out of range.
    bool IsValid() const { return mValid; }

    // Used by the physics world.
    TriangleMeshTree& Tree() const;

private:
    std::vector<glm::vec3> mVertices;
    std::vector<std::uint32_t> mIndices;
    bool mValid = false;
    mutable std::unique_ptr<TriangleMeshTree> mTree;
};

} // namespace vornask
