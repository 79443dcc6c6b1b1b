// Procedural meshes: every shape has unit normals that point out of it, UVs in range,
// and the closed ones are watertight with the volume they should enclose.
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/render/MeshBuilder.h"
#include "platform/render/StaticBatch.h"

namespace vornask {
namespace {

constexpr float kPi = glm::pi<float>();

// Volume enclosed by the triangles (positive when they face outwards).
double SignedVolume(const MeshData& m) {
    double volume = 0.0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        glm::dvec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                   c = m.vertices[m.indices[i + 2]].position;
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return volume;
}

// Watertight: after welding equal positions, each directed edge is matched by exactly
// one edge running the other way.
::testing::AssertionResult Watertight(const MeshData& m) {
    std::map<std::tuple<long, long, long>, int> welded;
    std::vector<int> id(m.vertices.size());
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        const glm::vec3 p = m.vertices[i].position * 1e4f;
        auto key = std::make_tuple(std::lround(p.x), std::lround(p.y), std::lround(p.z));
        id[i] = welded.emplace(key, static_cast<int>(welded.size())).first->second;
    }
    std::map<std::pair<int, int>, int> edges;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            int a = id[m.indices[i + k]], b = id[m.indices[i + (k + 1) % 3]];
            if (a == b) return ::testing::AssertionFailure() << "degenerate triangle " << i / 3;
            ++edges[{a, b}];
        }
    for (const auto& [edge, count] : edges) {
        auto back = edges.find({edge.second, edge.first});
        if (count != 1 || back == edges.end() || back->second != 1)
            return ::testing::AssertionFailure() << "open or doubled edge " << edge.first << "-" << edge.second;
    }
    return ::testing::AssertionSuccess();
}

struct ShapeCase {
    const char* name;
    std::function<MeshData()> build;
    bool closed;
    double volume; // expected when closed, m³
    double tolerance; // share of the volume
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, HaveOutwardUnitNormalsUvsInRangeAndTheirVolume) {
    const ShapeCase& c = GetParam();
    MeshData m = c.build();
    ASSERT_GT(m.TriangleCount(), 0u);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (std::uint32_t index : m.indices) ASSERT_LT(index, m.vertices.size());
    for (const Vertex& v : m.vertices) {
        ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        ASSERT_GE(v.uv.x, -1e-5f);
        ASSERT_LE(v.uv.x, 1.0f + 1e-5f);
        ASSERT_GE(v.uv.y, -1e-5f);
        ASSERT_LE(v.uv.y, 1.0f + 1e-5f);
    }
    // Vertex normals agree with the faces they belong to (no inside-out patches).
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &d = m.vertices[m.indices[i + 2]];
        glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
        if (glm::length(face) < 1e-8f) continue;
        for (const Vertex* v : {&a, &b, &d}) ASSERT_GT(glm::dot(v->normal, face), 0.0f) << "triangle " << i / 3;
    }
    if (c.closed) {
        EXPECT_TRUE(Watertight(m));
        EXPECT_NEAR(SignedVolume(m), c.volume, c.volume * c.tolerance);
    }
}

const std::vector<glm::vec2> kVaseProfile = {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0.2f, 1.5f}, {0.0f, 1.5f}};
const std::vector<glm::vec2> kSquare = {{-0.1f, -0.1f}, {-0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, -0.1f}}; // clockwise

std::vector<glm::vec3> Circle(float radius, int points) {
    std::vector<glm::vec3> path;
    for (int i = 0; i < points; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(points);
        path.push_back({radius * std::cos(a), 0.0f, radius * std::sin(a)});
    }
    return path;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MeshShapes,
    ::testing::Values(
        ShapeCase{"Box", [] { return MeshBuilder::Box({2.0f, 1.0f, 3.0f}); }, true, 6.0, 1e-4},
        // A 2 x 1 x 1 box rounded by 0.2: the full box less what the rounding cuts off.
        ShapeCase{"BevelledBox", [] { return MeshBuilder::BevelledBox({2.0f, 1.0f, 1.0f}, 0.2f, 6); }, true,
                  2.0 - (4.0 - kPi) * 0.04 * (1.6 + 0.6 + 0.6) - (8.0 - 4.0 / 3.0 * kPi) * 0.008, 0.01},
        ShapeCase{"Chamfer", [] { return MeshBuilder::BevelledBox({1.0f, 1.0f, 1.0f}, 0.1f, 1); }, true, 0.96, 0.03},
        ShapeCase{"Cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2.0f, 64); }, true, kPi * 0.25 * 2.0, 0.01},
        ShapeCase{"OpenTube", [] { return MeshBuilder::Cylinder(0.5f, 2.0f, 16, false); }, false, 0.0, 0.0},
        ShapeCase{"Torus", [] { return MeshBuilder::Torus(1.0f, 0.25f, 64, 32); }, true, 2.0 * kPi * kPi * 0.0625, 0.01},
        ShapeCase{"Sphere", [] { return MeshBuilder::Sphere(1.0f, 48, 24); }, true, 4.0 / 3.0 * kPi, 0.01},
        ShapeCase{"Lathe", [] { return MeshBuilder::Lathe(kVaseProfile, 64); }, true,
                  kPi * (0.25 * 1.0 + 0.5 * (0.25 + 0.1 + 0.04) / 3.0), 0.01},
        // A square section swept round a ring (Pappus: area times the path's length).
        ShapeCase{"ExtrudedRing", [] { return MeshBuilder::Extrude(kSquare, Circle(2.0f, 96), true, true, 0.0f); }, true,
                  0.04 * 2.0 * kPi * 2.0, 0.01},
        ShapeCase{"Plane", [] { return MeshBuilder::Plane(4.0f, 2.0f, 3); }, false, 0.0, 0.0}));

TEST(MeshBuilder, RoadExtrusionFollowsThePathAtFullWidthWithDistanceUvs) {
    // A right-angle bend: the road keeps its 6 m width through the corner, faces up,
    // and UV y counts metres along the path.
    const std::vector<glm::vec3> path = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
    MeshData road = MeshBuilder::Extrude({{-3.0f, 0.0f}, {3.0f, 0.0f}}, path, false, false, 1.0f);
    ASSERT_EQ(road.vertices.size(), 6u);
    for (const Vertex& v : road.vertices) EXPECT_NEAR(v.normal.y, 1.0f, 1e-5f);
    float maxV = 0.0f;
    for (const Vertex& v : road.vertices) maxV = std::max(maxV, v.uv.y);
    EXPECT_NEAR(maxV, 20.0f, 1e-4f);
    // Start edge: across x at z = 0; corner: mitred to (-3, 13) and (3, 7).
    EXPECT_NEAR(glm::distance(road.vertices[0].position, road.vertices[3].position), 6.0f, 1e-4f);
    EXPECT_NEAR(road.vertices[1].position.x, -3.0f, 1e-4f);
    EXPECT_NEAR(road.vertices[1].position.z, 13.0f, 1e-4f);
    EXPECT_NEAR(road.vertices[4].position.x, 3.0f, 1e-4f);
    EXPECT_NEAR(road.vertices[4].position.z, 7.0f, 1e-4f);
    EXPECT_GT(SignedVolume(road), -1.0); // sanity: the data are finite
}

TEST(StaticBatch, JoinsPiecesPerMaterialAtTheirPlaces) {
    auto grey = Material::Standard({0.5f, 0.5f, 0.5f, 1.0f});
    auto white = Material::Standard({1.0f, 1.0f, 1.0f, 1.0f});
    const MeshData cube = MeshBuilder::Box(glm::vec3(1.0f));
    StaticBatch batch;
    for (int i = 0; i < 10; ++i) batch.Add(cube, glm::translate(glm::mat4(1.0f), {2.0f * static_cast<float>(i), 0, 0}), grey);
    // A mirrored piece keeps its faces pointing out.
    batch.Add(cube, glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f}), white);
    std::vector<BatchedMesh> meshes = batch.Take();
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[0].material, grey);
    EXPECT_EQ(meshes[0].mesh->TriangleCount(), 10 * cube.TriangleCount());
    EXPECT_NEAR(meshes[0].mesh->LocalBounds().max.x, 18.5f, 1e-5f);
    EXPECT_NEAR(SignedVolume(meshes[0].mesh->Data()), 10.0, 1e-4);
    EXPECT_NEAR(SignedVolume(meshes[1].mesh->Data()), 1.0, 1e-4);
    EXPECT_EQ(batch.PieceCount(), 0u);
}

} // namespace
} // namespace vornask
