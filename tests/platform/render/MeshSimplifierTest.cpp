// Far copies: coarser, of the same size, with their open borders kept, within their
// error of the surface, facing the same way, holding only the vertices they use, and not
// made where they would save too little.
#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/common.hpp>
#include <gtest/gtest.h>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshSimplifier.h"

namespace vornask {
namespace {

using Corner = std::tuple<float, float, float, float, float, float, float, float>;

Corner CornerOf(const Vertex& v) {
    return {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, v.uv.x, v.uv.y};
}

// A far copy moves no vertex: each of its corners is one of the original's, with its
// normal and texture coordinates.
bool EveryCornerIsAnOriginalVertex(const MeshData& far, const MeshData& original) {
    std::set<Corner> corners;
    for (const Vertex& v : original.vertices) corners.insert(CornerOf(v));
    return std::all_of(far.vertices.begin(), far.vertices.end(),
                       [&](const Vertex& v) { return corners.count(CornerOf(v)) > 0; });
}

float BoundsGap(const Bounds& a, const Bounds& b) {
    const glm::vec3 low = glm::abs(a.min - b.min), high = glm::abs(a.max - b.max);
    return std::max({low.x, low.y, low.z, high.x, high.y, high.z});
}

// Only the vertices the far triangles use are kept, and every index is in range.
void ExpectCompact(const MeshData& far) {
    std::set<std::uint32_t> used(far.indices.begin(), far.indices.end());
    EXPECT_EQ(used.size(), far.vertices.size());
    for (std::uint32_t index : far.indices) ASSERT_LT(index, far.vertices.size());
}

TEST(MeshFarCopyTest, AFineFlatPlaneBecomesAFewTrianglesOfTheSameSize) {
    // A flat plane loses nothing to collapses inside it; its rim is an open border and stays.
    const MeshData plane = MeshBuilder::Plane(8.0f, 8.0f, 16, 1.0f);
    const MeshData far = MeshSimplifier::Simplify(plane, 0.05f, 0.01f);
    ASSERT_FALSE(far.indices.empty());
    EXPECT_LE(far.TriangleCount(), plane.TriangleCount() / 4);
    EXPECT_FLOAT_EQ(BoundsGap(far.ComputeBounds(), plane.ComputeBounds()), 0.0f);
    EXPECT_TRUE(EveryCornerIsAnOriginalVertex(far, plane));
    for (const Vertex& v : far.vertices) EXPECT_FLOAT_EQ(v.position.y, 0.0f);
    ExpectCompact(far);
    // Every rim vertex of the plane is still there, so a neighbouring cell meets it without a gap.
    std::set<std::pair<float, float>> kept;
    for (const Vertex& v : far.vertices) kept.insert({v.position.x, v.position.z});
    for (const Vertex& v : plane.vertices) {
        const bool onRim = std::abs(std::abs(v.position.x) - 4.0f) < 1e-4f || std::abs(std::abs(v.position.z) - 4.0f) < 1e-4f;
        if (onRim) {
            EXPECT_TRUE(kept.count({v.position.x, v.position.z})) << v.position.x << ", " << v.position.z;
        }
    }
}

TEST(MeshFarCopyTest, ACurvedShapeStaysWithinItsErrorAndSize) {
    const MeshData sphere = MeshBuilder::Sphere(1.0f, 48, 32);
    const float error = 0.02f; // metres
    const MeshData far = MeshSimplifier::Simplify(sphere, 0.25f, error);
    ASSERT_FALSE(far.indices.empty());
    EXPECT_LE(far.TriangleCount(), sphere.TriangleCount() * 8 / 10);
    EXPECT_LE(BoundsGap(far.ComputeBounds(), sphere.ComputeBounds()), error);
    EXPECT_TRUE(EveryCornerIsAnOriginalVertex(far, sphere));
    ExpectCompact(far);
    // The faces' middles lie within the error of the sphere's surface, and the faces still
    // wind outwards (the renderer culls by the winding).
    for (std::size_t i = 0; i + 2 < far.indices.size(); i += 3) {
        const glm::vec3 a = far.vertices[far.indices[i]].position, b = far.vertices[far.indices[i + 1]].position,
                        c = far.vertices[far.indices[i + 2]].position;
        const glm::vec3 middle = (a + b + c) / 3.0f;
        EXPECT_GT(glm::length(middle), 1.0f - 2.0f * error);
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), middle), 0.0f) << "triangle " << i / 3;
    }
}

TEST(MeshFarCopyTest, NoCopyWhereItWouldSaveTooLittle) {
    struct Case {
        const char* name;
        MeshData mesh;
        float maxError;
    };
    const Case cases[] = {
        {"a box has no triangle to spare", MeshBuilder::Box(glm::vec3(1.0f)), 0.01f},
        {"no error allowed", MeshBuilder::Sphere(1.0f, 24, 16), 0.0f},
        {"an error too small for any collapse", MeshBuilder::Sphere(1.0f, 24, 16), 1e-6f},
        {"an empty mesh", MeshData{}, 0.1f},
    };
    for (const Case& c : cases) EXPECT_TRUE(MeshSimplifier::Simplify(c.mesh, 0.25f, c.maxError).indices.empty()) << c.name;
}

} // namespace
} // namespace vornask
