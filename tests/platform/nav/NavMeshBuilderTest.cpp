// Building navigation meshes: what the mesh of the test road covers, what queries find
// on it, and the clear errors for settings and geometry it cannot use.
#include <cmath>
#include <limits>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/nav/NavMeshError.h"
#include "platform/nav/NavMeshQuery.h"
#include "platform/nav/NavTestScene.h"
#include "platform/render/MeshBuilder.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

// Less than two 0.2 m cells, and less than the 0.5 m agent radius as well. A mesh whose edges had
// not been moved in at all would be 0.5 m out and still fail the bounds checks, so keep this below
// kTestRadius.
constexpr float kEdge = 0.35f; // metres of slack on the eroded edges (voxels of 0.2 m)

TEST(NavMeshBuild, TheTestRoadIsCoveredInTilesUpToTheAgentsRadiusFromItsEdges) {
    auto mesh = LRoadMesh();
    // The road spans 64 m along both x and z, so with 16 m tiles each leg is already four tile
    // lengths long.
    EXPECT_GT(mesh->Stats().tiles, 4);
    EXPECT_GT(mesh->Stats().polygons, 0);
    // LRoad lays 14 quads for the north leg, 2 for the corner and 14 for the east leg, which makes
    // 60 triangles. All are flat and face up, so none may be dropped as too steep or upside down.
    EXPECT_EQ(mesh->Stats().walkableTriangles, LRoad().TriangleCount());
    // The edges move in by the agent's radius.
    EXPECT_NEAR(mesh->BoundsMin().x, -kHalfWidth + kTestRadius, kEdge);
    // In numbers, the mesh should run from x = -3.5 to 59.5 and from z = 0.5 to 63.5.
    EXPECT_NEAR(mesh->BoundsMax().x, kEastEnd - kTestRadius, kEdge);
    EXPECT_NEAR(mesh->BoundsMin().z, kTestRadius, kEdge);
    EXPECT_NEAR(mesh->BoundsMax().z, kCornerZ + kHalfWidth - kTestRadius, kEdge);
}

// Sameness is judged by the tile and polygon counts. The thread counts are checked first, because
// the comparison means nothing unless the two builds really ran with different numbers of threads.
TEST(NavMeshBuild, TilesBuiltOnOneThreadOrSeveralMakeTheSameMesh) {
    NavMeshSettings one = TestSettings();
    one.threads = 1;
    NavMeshSettings four = TestSettings();
    four.threads = 4;
    auto a = NavMeshBuilder::Build(LRoad(), one);
    auto b = NavMeshBuilder::Build(LRoad(), four);
    EXPECT_EQ(a->Stats().threads, 1);
    EXPECT_EQ(b->Stats().threads, 4);
    EXPECT_EQ(a->Stats().tiles, b->Stats().tiles);
    EXPECT_EQ(a->Stats().polygons, b->Stats().polygons);
}

struct PartitionCase {
    std::string name;
    NavMeshPartition partition;
    float detailSampleDistance; // metres
};

class NavMeshBuildKinds : public ::testing::TestWithParam<PartitionCase> {};

// Every way of cutting regions, with coarse or fine height detail, makes a mesh a path
// crosses from one end of the road to the other.
TEST_P(NavMeshBuildKinds, MakeAMeshAPathCrosses) {
    // Only the partition and the sample distance vary. The 16 m tiles of TestSettings stay, so the
    // path also has to cross tile seams in each kind of mesh.
    NavMeshSettings settings = TestSettings();
    settings.partition = GetParam().partition;
    settings.detailSampleDistance = GetParam().detailSampleDistance;
    NavMeshQuery query(NavMeshBuilder::Build(LRoad(), settings));
    // Both ends lie well inside the eroded edges, and the only way between them is round the bend.
    auto path = query.FindPath({0.0f, 0.0f, 2.0f}, {55.0f, 0.0f, 60.0f});
    ASSERT_TRUE(path.has_value());
    // Having a path is not enough, since a partial one may stop short of the goal. The last
    // corner's x settles it: the north leg ends at x = 3.5, so 55 can only be reached along the
    // east leg.
    EXPECT_FALSE(path->partial);
    EXPECT_NEAR(path->corners.back().x, 55.0f, 0.1f);
}

// The fine case samples every 0.2 m, which is one cellSize and just above the builder's lower
// limit of 0.9 cellSizes (0.18 m here). Raising cellSize in TestSettings above about 0.22 would
// make that case fail with the error that NoHeightDetail expects.
INSTANTIATE_TEST_SUITE_P(Kinds, NavMeshBuildKinds,
                         ::testing::Values(PartitionCase{"Watershed", NavMeshPartition::Watershed, 2.0f},
                                           PartitionCase{"Monotone", NavMeshPartition::Monotone, 2.0f},
                                           PartitionCase{"Layers", NavMeshPartition::Layers, 2.0f},
                                           PartitionCase{"FineHeightDetail", NavMeshPartition::Watershed, 0.2f}),
                         CaseName{});

struct NearestCase {
    std::string name;
    glm::vec3 point;
    glm::vec3 expected;
};

class NavMeshNearest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NavMeshNearest, FindsTheClosestPointOfTheMesh) {
    NavMeshQuery query(LRoadMesh());
    const NearestCase& c = GetParam();
    // The search distance has to grow with the point: FarBehindTheStart lies 200.5 m from the
    // mesh, where a fixed short reach would find nothing.
    auto found = query.NearestPoint(c.point, query.ReachFrom(c.point));
    ASSERT_TRUE(found.has_value());
    EXPECT_NEAR(found->x, c.expected.x, kEdge);
    EXPECT_NEAR(found->z, c.expected.z, kEdge);
    // The road is flat at y = 0, so height is held to half a voxel plus a little rounding, much
    // tighter than the sideways slack.
    EXPECT_NEAR(found->y, 0.0f, 0.5f * TestSettings().cellHeight + 1e-3f);
}

// Points off the road should land on the eroded edge that is nearest. BesideTheNorthLeg is 16.5 m
// from the edge at x = 3.5 but 36.5 m from the east leg's edge at z = 56.5. InsideTheBend is the
// reverse: 16.5 m to z = 56.5 against 26.5 m to x = 3.5, so it keeps its x and moves in z.
INSTANTIATE_TEST_SUITE_P(
    Points, NavMeshNearest,
    ::testing::Values(NearestCase{"OnTheRoad", {1.0f, 0.0f, 30.0f}, {1.0f, 0.0f, 30.0f}},
                      NearestCase{"AboveTheRoad", {-2.0f, 1.5f, 10.0f}, {-2.0f, 0.0f, 10.0f}},
                      NearestCase{"BesideTheNorthLeg", {20.0f, 0.0f, 20.0f}, {kHalfWidth - kTestRadius, 0.0f, 20.0f}},
                      NearestCase{"PastTheEastEnd", {90.0f, 0.0f, 61.0f}, {kEastEnd - kTestRadius, 0.0f, 61.0f}},
                      NearestCase{"FarBehindTheStart", {0.0f, 0.0f, -200.0f}, {0.0f, 0.0f, kTestRadius}},
                      NearestCase{"InsideTheBend", {30.0f, 0.0f, 40.0f}, {30.0f, 0.0f, kCornerZ - kHalfWidth + kTestRadius}}),
    CaseName{});

TEST(NavMeshQueryPath, GoesRoundTheInsideOfTheBend) {
    NavMeshQuery query(LRoadMesh());
    auto path = query.FindPath({0.0f, 0.0f, 2.0f}, {50.0f, 0.0f, 60.0f});
    ASSERT_TRUE(path.has_value());
    EXPECT_FALSE(path->partial);
    // At least three, not exactly three, so extra corners near the bend are allowed.
    ASSERT_GE(path->corners.size(), 3u);
    // Start, the inner corner of the bend (the road's corner moved in by the radius), end.
    const glm::vec3 inner(kHalfWidth - kTestRadius, 0.0f, kCornerZ - kHalfWidth + kTestRadius);
    // The inner corner is (3.5, 56.5), giving about 54.6 m + 46.6 m = 101.2 m.
    const float expected = glm::distance(glm::vec3(0, 0, 2), inner) + glm::distance(inner, glm::vec3(50, 0, 60));
    EXPECT_NEAR(path->Length(), expected, 1.0f);
    // The straight line is about 76.6 m, so the path must exceed 91.6 m. A path that cut across
    // the empty ground inside the bend would fail here.
    EXPECT_GT(path->Length(), glm::distance(glm::vec3(0, 0, 2), glm::vec3(50, 0, 60)) + 15.0f);
}

TEST(NavMeshQueryPath, NothingNearAPointFarFromTheMesh) {
    NavMeshQuery query(LRoadMesh());
    // The nearest mesh edge is at z = 0.5, which is 50.5 m away and far outside the 10 m reach.
    EXPECT_FALSE(query.NearestPoint({0.0f, 0.0f, -50.0f}, 10.0f).has_value());
    // The start is on the mesh but the goal is almost 200 m from it. The answer is no path at all,
    // not a partial one towards the goal.
    EXPECT_FALSE(query.FindPath({0.0f, 0.0f, 2.0f}, {200.0f, 0.0f, 200.0f}).has_value());
}

// ---------------------------------------------------------------- input the builder takes

TEST(NavMeshSourceInput, AMirroringTransformKeepsTheFacesUp) {
    NavMeshSource source;
    // In this order the corners give an upward normal. Negating x turns it downward unless the
    // winding is reversed too.
    const glm::vec3 quad[] = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
    const std::uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    // The scale has a negative determinant, which is what marks a transform as mirroring. Without
    // a winding swap both triangles would count as facing down and the build would throw.
    source.AddTriangles(quad, indices, glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)));
    auto mesh = NavMeshBuilder::Build(source, TestSettings());
    EXPECT_EQ(mesh->Stats().walkableTriangles, 2u);
    // The quad now covers x from -10 to 0, so the eroded edge is at -9.5. This shows the vertices
    // were really mirrored and the transform was not just ignored.
    EXPECT_NEAR(mesh->BoundsMin().x, -10.0f + kTestRadius, kEdge);
}

TEST(NavMeshSourceInput, AMeshDataGroundPlaneIsWalkableWhereItIsPlaced) {
    NavMeshSource source;
    source.AddMesh(MeshBuilder::Plane(12.0f, 12.0f, 3), glm::translate(glm::mat4(1.0f), glm::vec3(100.0f, 2.0f, 0.0f)));
    auto mesh = NavMeshBuilder::Build(source, TestSettings());
    NavMeshQuery query(mesh);
    // The point is 0.5 m above the plane's new height of 2 m, so the result must drop to the
    // surface and not simply return the point.
    auto found = query.NearestPoint({100.0f, 2.5f, 0.0f});
    ASSERT_TRUE(found.has_value());
    EXPECT_NEAR(found->y, 2.0f, 0.5f * TestSettings().cellHeight + 1e-3f);
}

struct BadInputCase {
    std::string name;
    // Runs on a source that already holds one good quad, and must throw NavMeshError.
    std::function<void(NavMeshSource&)> add;
    std::string message; // a part of the error
};

class NavMeshSourceBadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(NavMeshSourceBadInput, IsRefusedWithAClearErrorAndKeepsWhatWasThere) {
    NavMeshSource source;
    source.AddQuad({0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0});
    try {
        GetParam().add(source);
        // FAIL records the failure and returns from the test, so the checks below run only after a
        // NavMeshError. An exception of another type is not caught here, and GoogleTest reports it
        // as a failure.
        FAIL() << "no error";
    } catch (const NavMeshError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
    // The quad's two triangles and four vertices must be all that is left: a refused add may not
    // leave some of its vertices or indices behind.
    EXPECT_EQ(source.TriangleCount(), 2u);
    EXPECT_EQ(source.Vertices().size(), 4u);
}

const glm::vec3 kTriangle[] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};

INSTANTIATE_TEST_SUITE_P(
    Inputs, NavMeshSourceBadInput,
    ::testing::Values(
        BadInputCase{"IndexPastTheVertices",
                     [](NavMeshSource& s) {
                         // Index 3 is the first one past the triangle's own vertices. The source
                         // already holds four, so the index has to be checked against the vertices
                         // passed in, not against the whole source.
                         const std::uint32_t indices[] = {0, 1, 3};
                         s.AddTriangles(kTriangle, indices);
                     },
                     "past the 3 vertices"},
        BadInputCase{"NotWholeTriangles",
                     [](NavMeshSource& s) {
                         // Every index is in range, so only the count of four can be at fault.
                         const std::uint32_t indices[] = {0, 1, 2, 0};
                         s.AddTriangles(kTriangle, indices);
                     },
                     "not a whole number of triangles"},
        BadInputCase{"NotANumber",
                     [](NavMeshSource& s) {
                         s.AddTriangle({0, 0, 0}, {0, std::numeric_limits<float>::quiet_NaN(), 1}, {1, 0, 0});
                     },
                     "not a finite position"},
        BadInputCase{"InfiniteTransform",
                     [](NavMeshSource& s) {
                         // Vertices and indices are valid here. The moved positions would be
                         // infinite as well, but the error has to name the transform as the cause.
                         const std::uint32_t indices[] = {0, 1, 2};
                         s.AddTriangles(kTriangle, indices,
                                        glm::translate(glm::mat4(1.0f), glm::vec3(std::numeric_limits<float>::infinity())));
                     },
                     "transform is not finite"}),
    CaseName{});

struct BuildErrorCase {
    std::string name;
    // A factory, so each case builds its own source. LRoad fits as it is.
    std::function<NavMeshSource()> source;
    std::function<void(NavMeshSettings&)> change;
    std::string message; // a part of the error
};

class NavMeshBuildError : public ::testing::TestWithParam<BuildErrorCase> {};

TEST_P(NavMeshBuildError, SaysWhatIsWrong) {
    NavMeshSettings settings = TestSettings();
    // Cases that keep the test settings pass nullptr, and calling an empty std::function would
    // throw std::bad_function_call.
    if (GetParam().change) GetParam().change(settings);
    try {
        NavMeshBuilder::Build(GetParam().source(), settings);
        FAIL() << "no error";
    } catch (const NavMeshError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// The corner order decides which way the quad faces: going from a towards +z and then +x faces up,
// while +x and then +z faces down.
NavMeshSource Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    NavMeshSource s;
    s.AddQuad(a, b, c, d);
    return s;
}

// Settings cases use LRoad, which builds with TestSettings, so only the changed value can be at
// fault. The geometry cases rest on sums: the ramp rises 10 m over 10 m, so 45 degrees against a
// limit of 30; the 0.8 m strip is narrower than twice the 0.5 m radius; the 3 m square has 9 m²
// before erosion, under the 20 m² minimum. TooTallForTheVoxels needs a cellHeight below about 20 /
// 255 = 0.078 m, and OnlyWalls expects a slope limit of 35 degrees; TestSettings sets neither, so
// changing those defaults affects these cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshBuildError,
    ::testing::Values(
        BuildErrorCase{"Empty", [] { return NavMeshSource{}; }, nullptr, "no triangles"},
        BuildErrorCase{"OnlyDegenerate",
                       [] {
                           // Triangles without area are accepted when added and still counted; it
                           // is the build that rejects them, once no others remain.
                           NavMeshSource s;
                           s.AddTriangle({0, 0, 0}, {1, 0, 1}, {2, 0, 2}); // in a line
                           s.AddTriangle({5, 0, 5}, {5, 0, 5}, {5, 0, 5}); // a point
                           return s;
                       },
                       nullptr, "all 2 triangles are degenerate"},
        BuildErrorCase{"FacingDown", [] { return Quad({0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}); }, nullptr,
                       "2 face down"},
        BuildErrorCase{"OnlyWalls", [] { return Quad({0, 0, 0}, {0, 3, 0}, {10, 3, 0}, {10, 0, 0}); }, nullptr,
                       "2 are steeper than 35 degrees"},
        BuildErrorCase{"TooSteepARamp", [] { return Quad({0, 0, 0}, {0, 10, 10}, {10, 10, 10}, {10, 0, 0}); },
                       [](NavMeshSettings& s) { s.agentMaxSlope = 30.0f; }, "steeper than 30 degrees"},
        BuildErrorCase{"NarrowerThanTheAgent", [] { return Quad({0, 0, 0}, {0, 0, 20}, {0.8f, 0, 20}, {0.8f, 0, 0}); },
                       nullptr, "leave no room for an agent 1 m wide"},
        BuildErrorCase{"UnderTheLowestRegion", [] { return Quad({0, 0, 0}, {0, 0, 3}, {3, 0, 3}, {3, 0, 0}); },
                       [](NavMeshSettings& s) { s.minRegionArea = 20.0f; }, "minRegionArea"},
        BuildErrorCase{"ZeroCellSize", LRoad, [](NavMeshSettings& s) { s.cellSize = 0.0f; }, "cellSize must be at least"},
        BuildErrorCase{"NegativeRadius", LRoad, [](NavMeshSettings& s) { s.agentRadius = -1.0f; }, "agentRadius must be 0 or more"},
        BuildErrorCase{"LevelSlope", LRoad, [](NavMeshSettings& s) { s.agentMaxSlope = 90.0f; }, "agentMaxSlope must be under 90"},
        BuildErrorCase{"TinyTiles", LRoad, [](NavMeshSettings& s) { s.tileSize = 0.5f; }, "tileSize must be at least"},
        BuildErrorCase{"NotANumber", LRoad, [](NavMeshSettings& s) { s.agentHeight = std::nanf(""); }, "agentHeight must be a finite"},
        BuildErrorCase{"TooTallForTheVoxels", LRoad, [](NavMeshSettings& s) { s.agentHeight = 20.0f; }, "at most 255 cellHeights"},
        BuildErrorCase{"NoHeightDetail", LRoad, [](NavMeshSettings& s) { s.detailSampleDistance = 0.0f; },
                       "detailSampleDistance must be at least 0.9 cellSizes"},
        BuildErrorCase{"TooManyThreads", LRoad, [](NavMeshSettings& s) { s.threads = 1000; }, "threads must be between"}),
    CaseName{});

} // namespace
} // namespace vornask::test
