#pragma once
// MeshData: CPU-side triangle geometry (positions, normals, UVs, 32-bit indices). It is
// plain data with no GPU state, so scene preparation can build it on worker threads.
// Winding: cross(b - a, c - a) points out of the surface (the renderer culls by it).
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace vornask {

struct Vertex {
    glm::vec3 position{0.0f}; // metres
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices; // three per triangle

    std::size_t TriangleCount() const { return indices.size() / 3; }
    Bounds ComputeBounds() const;
    // Appends another mesh moved by `transform` (normals follow the inverse transpose).
    void Append(const MeshData& other, const glm::mat4& transform = glm::mat4(1.0f));
    // Reverses every triangle and normal (turns a shape inside out).
    void FlipWinding();
};

} // namespace vornask
