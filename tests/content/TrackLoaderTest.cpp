// Track files: the three shipped tracks read and check; a broken file says what is
// wrong and where; the centre line rounds every corner to its radius and closes the loop;
// the static look is cut into ground cells without losing or moving a triangle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "content/tracks/TrackChunks.h"
#include "content/tracks/TrackLine.h"
#include "content/tracks/TrackLoader.h"
#include "content/tracks/TrackMesher.h"

namespace vornask::test {
namespace {

// A small valid track: a 200 x 120 rectangle with rounded corners.
nlohmann::json SmallTrack() {
    // The gates run from 0.04 to 0.89 of the lap in steps of 0.05 (0.04 + 0.05 * 17 = 0.89). That
    // leaves room for the spawn at 0.01 before the first and the finish at 0.99 after the last,
    // which is the order the loader insists on. Changing these numbers can break the broken cases
    // below, which rely on them.
    nlohmann::json gates = nlohmann::json::array();
    for (int i = 0; i < 18; ++i) gates.push_back(0.04 + 0.05 * i);
    // Three volumes are the fewest the loader accepts, so taking one away is enough to break the
    // rule. The offset of 12 is read back by the test of kept values.
    nlohmann::json slow = nlohmann::json::array();
    for (double lap : {0.2, 0.5, 0.8})
        slow.push_back({{"lap", lap}, {"views", {{{"at", {{"lap", lap}, {"offset", 12}, {"height", 3}}}, {"lookAt", {{"lap", lap}}}}}}});
    // The JSON library turns a braced list into an object when every element is a pair starting
    // with a string, and into an array otherwise. So the road's settings become an object, while
    // the corners stay an array of number pairs.
    return {{"scene", "Test"},
            {"road", {{"width", 12}, {"cornerRadius", 20}, {"corners", {{0, 0}, {0, 200}, {120, 200}, {120, 0}}}}},
            {"spawn", {{"lap", 0.01}}},
            {"gates", gates},
            {"finish", 0.99},
            {"coinsdivider", 100},
            {"slowMotion", slow}};
}

// Runs the loader on the track written out as text, so the broken cases go through the same
// parsing as a file would. Only TrackError is caught: any other exception leaves this function and
// fails the test, which keeps the loader to one kind of error.
std::string ErrorOf(const nlohmann::json& track) {
    try {
        TrackLoader::Parse(track.dump(), "test.json");
    } catch (const TrackError& e) {
        return e.what();
    }
    return "";
}

// Goes from the file through the loader to the finished plan, so a shipped track that reads well
// but cannot be built fails here too.
TEST(TrackLoaderTest, TheShippedTracksReadAndPlan) {
    for (const char* file : {"drift_park.json", "city_blocks.json", "city_loop.json"}) {
        // The loop runs the same checks on three files; the trace adds the file's name to each
        // failure message inside it.
        SCOPED_TRACE(file);
        TrackData track = TrackLoader::LoadFile(TrackLoader::TrackFile(file));
        EXPECT_EQ(track.gates.size(), 18u);
        EXPECT_GE(track.slowMotion.size(), 3u);
        EXPECT_GT(track.coinsdivider, 0);
        EXPECT_FALSE(track.zones.empty());
        TrackPlan plan = TrackMesher::Plan(track, file);
        EXPECT_GT(plan.line.Length(), 1000.0f);
        EXPECT_TRUE(plan.road && plan.road->IsValid());
        EXPECT_TRUE(plan.walls && plan.walls->IsValid());
        EXPECT_FALSE(plan.scenery.empty());
        EXPECT_EQ(plan.gates.size(), 18u);
        // Gates stand on the road, in driving order, and the finish after the last one.
        float last = -1.0f;
        // Each gate is projected onto the centre line, and the distance along it must grow from
        // gate to gate. Starting from -1 lets a first gate at distance 0 pass, and the strict
        // comparison refuses two gates at the same place.
        for (const TrackVolume& gate : plan.gates) {
            EXPECT_LT(plan.line.DistanceFrom(gate.pose.position), 0.5f);
            float along = plan.line.Path().Project(gate.pose.position);
            EXPECT_GT(along, last);
            last = along;
        }
        // After the loop the variable holds the last gate's distance along the lap, so this places
        // the finish beyond all 18 gates.
        EXPECT_GT(plan.line.Path().Project(plan.finish.pose.position), last);
        // A car that started beyond the first gate would have passed it before driving, so the
        // spawn has to project to a smaller distance.
        EXPECT_LT(plan.line.Path().Project(plan.spawn.position), plan.line.Path().Project(plan.gates.front().pose.position));
        // Nothing solid stands on the road, on any of its stretches.
        const float half = 0.5f * track.roadWidth;
        // Counts wall vertices closer to the centre line than the road's edge plus 0.3 m. The
        // reach given to DistanceFrom caps its answer, so it must be larger than that limit: on a
        // 12 m road the reach is 7 m and the limit 6.3 m, and a far wall comes back as 7 and is
        // not counted. With a reach of 6.2 every far vertex would count as standing on the road.
        std::size_t onRoad = 0;
        for (const glm::vec3& v : plan.walls->Vertices())
            if (plan.line.DistanceFrom(v, half + 1.0f) < half + 0.3f) ++onRoad;
        EXPECT_EQ(onRoad, 0u);
    }
}

// Values given in the small track must come through unchanged, and sections it leaves out, such as
// the style and the music, must get their defaults.
TEST(TrackLoaderTest, AValidTrackKeepsItsValuesAndDefaults) {
    TrackData track = TrackLoader::Parse(SmallTrack().dump(), "test.json");
    EXPECT_EQ(track.scene, "Test");
    EXPECT_FLOAT_EQ(track.roadWidth, 12.0f);
    ASSERT_EQ(track.corners.size(), 4u);
    // A corner is kept as x, then the ground's other axis in y, then the corner's own radius in z.
    // The third corner is written as {120, 200} with no radius of its own.
    EXPECT_FLOAT_EQ(track.corners[2].x, 120.0f);
    EXPECT_FLOAT_EQ(track.corners[2].y, 200.0f);
    EXPECT_FLOAT_EQ(track.corners[2].z, 0.0f); // the default radius applies
    EXPECT_EQ(track.style, "park");
    EXPECT_EQ(track.music.clip, "drive");
    EXPECT_FLOAT_EQ(track.slowMotion[1].views[0].at.offset, 12.0f);
}

// One way to spoil a valid track, with the words the loader must then say. The name becomes part
// of the test's name, so it has to be unique within its suite and made of letters and digits.
struct BrokenCase {
    const char* name;
    std::function<void(nlohmann::json&)> breakIt;
    const char* says; // part of the message
};

// GoogleTest finds this function by the argument's type, so it must stay in the same namespace as
// BrokenCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// The fixture holds no state of its own; it ties the one test body below to both lists of cases.
class TrackLoaderBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(TrackLoaderBrokenTest, SaysWhatIsWrongAndWhere) {
    // Every case starts from a fresh valid track and changes one thing, so the message can be put
    // down to that change alone.
    nlohmann::json track = SmallTrack();
    GetParam().breakIt(track);
    std::string error = ErrorOf(track);
    // Two checks: the message names the file it was given, and it contains the case's own text,
    // usually the path to the bad value. A track that the loader wrongly accepts fails as well,
    // since no message names the file.
    EXPECT_NE(error.find("test.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// Broken structure, order and kinds of value. The numbers lean on the small track: gates[5] set to
// 0.1 falls behind gates[4] at 0.24, a finish at 0.5 comes before the last gate at 0.89, and a
// spawn at 0.3 lies beyond the first gate at 0.04. Erasing the last gate leaves 17, and erasing
// slowMotion[2] leaves two volumes.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackLoaderBrokenTest,
    ::testing::Values(
        BrokenCase{"NoRoad", [](nlohmann::json& t) { t.erase("road"); }, "test.json.road: missing"},
        BrokenCase{"TwoCorners", [](nlohmann::json& t) { t["road"]["corners"] = {{0, 0}, {0, 100}}; }, "at least three"},
        BrokenCase{"CornerNotAPair", [](nlohmann::json& t) { t["road"]["corners"][1] = "north"; }, "road.corners[1]"},
        BrokenCase{"SeventeenGates", [](nlohmann::json& t) { t["gates"].erase(t["gates"].size() - 1); }, "expected 18 gates, found 17"},
        BrokenCase{"GatesOutOfOrder", [](nlohmann::json& t) { t["gates"][5] = 0.1; }, "gates[5]"},
        BrokenCase{"GateBeyondTheLap", [](nlohmann::json& t) { t["gates"][3] = 1.5; }, "gates[3]: a share of the lap"},
        BrokenCase{"FinishBeforeLastGate", [](nlohmann::json& t) { t["finish"] = 0.5; }, "finish must come after"},
        BrokenCase{"SpawnAfterFirstGate", [](nlohmann::json& t) { t["spawn"]["lap"] = 0.3; }, "spawn.lap"},
        BrokenCase{"TwoSlowMotionVolumes", [](nlohmann::json& t) { t["slowMotion"].erase(2); }, "at least three slow-motion"},
        BrokenCase{"ViewWithoutLookAt", [](nlohmann::json& t) { t["slowMotion"][0]["views"][0].erase("lookAt"); },
                   "slowMotion[0].views[0].lookAt: missing"},
        BrokenCase{"DividerZero", [](nlohmann::json& t) { t["coinsdivider"] = 0; }, "coinsdivider"},
        BrokenCase{"DividerText", [](nlohmann::json& t) { t["coinsdivider"] = "100"; }, "whole number"},
        BrokenCase{"UnknownBarrier", [](nlohmann::json& t) { t["barriers"] = {{{"from", 0.1}, {"to", 0.2}, {"kind", "hay"}}}; },
                   "barriers[0].kind"},
        BrokenCase{"BadSide", [](nlohmann::json& t) { t["runoff"] = {{{"from", 0.1}, {"to", 0.2}, {"side", "up"}}}; }, "runoff[0].side"},
        BrokenCase{"BadColour", [](nlohmann::json& t) { t["sky"] = {{"skyTint", {0.2, 2.0, 0.3}}}; }, "sky.skyTint[1]"},
        BrokenCase{"TrafficNotAnObject", [](nlohmann::json& t) { t["traffic"] = 5; }, "test.json.traffic: expected an object"},
        BrokenCase{"TrafficCarsNotWhole", [](nlohmann::json& t) { t["traffic"] = {{"cars", 2.5}}; }, "traffic.cars: expected a whole number"},
        BrokenCase{"TooManyTrafficCars", [](nlohmann::json& t) { t["traffic"] = {{"cars", 500}}; }, "traffic.cars: expected 0 to 64"},
        BrokenCase{"NegativePedestrians", [](nlohmann::json& t) { t["traffic"] = {{"pedestrians", -1}}; }, "traffic.pedestrians"},
        BrokenCase{"LaneOutsideTheRoad", [](nlohmann::json& t) { t["traffic"] = {{"laneInset", 9}}; }, "traffic.laneInset"},
        BrokenCase{"TrafficTooFast", [](nlohmann::json& t) { t["traffic"] = {{"speed", 60}}; }, "traffic.speed: expected 2 to 20 m/s"},
        BrokenCase{"ServiceRoadOnTheCircuit",
                   [](nlohmann::json& t) { t["traffic"] = {{"serviceRoads", {{{"from", 0.1}, {"to", 0.2}, {"offset", 5}}}}}; },
                   "traffic.serviceRoads[0].offset: a service road must lie beside the circuit"},
        BrokenCase{"ServiceRoadWithoutLength",
                   [](nlohmann::json& t) { t["traffic"] = {{"serviceRoads", {{{"from", 0.1}, {"to", 0.1}, {"offset", 30}}}}}; },
                   "traffic.serviceRoads[0].to"},
        BrokenCase{"ServiceRoadWithoutOffset",
                   [](nlohmann::json& t) { t["traffic"] = {{"serviceRoads", {{{"from", 0.1}, {"to", 0.2}}}}}; },
                   "traffic.serviceRoads[0].offset: missing"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

// Numbers a track's meshes and scenery would turn into sizes are refused before
// anything is built (a ground of 1e30 metres would tile without end), as are numbers no
// float or int can hold, and optional sections of the wrong kind.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, TrackLoaderBrokenTest,
    ::testing::Values(
        BrokenCase{"HugeGround", [](nlohmann::json& t) { t["ground"] = {{"size", 1e30}}; }, "ground.size: expected a number from"},
        BrokenCase{"GroundTooLarge", [](nlohmann::json& t) { t["ground"] = {{"size", 5000}}; }, "ground.size: expected 100 to 4000 metres"},
        BrokenCase{"HugeCorner", [](nlohmann::json& t) { t["road"]["corners"][2] = {1e30, 1e30}; }, "road.corners[2]["},
        BrokenCase{"AVeryLongLoop", [](nlohmann::json& t) { t["road"]["corners"][2] = {90000, 90000}; },
                   "road.corners: the loop through the corners is"},
        BrokenCase{"TooManyCorners",
                   [](nlohmann::json& t) {
                       // 300 corners on top of the track's four make 304, past the limit of 256.
                       // The expected message is about the count, so the count has to be refused
                       // before the odd shape of the loop is complained about.
                       for (int i = 0; i < 300; ++i) t["road"]["corners"].push_back({i, -i});
                   },
                   "road.corners: expected at most 256 corners"},
        BrokenCase{"HugeCornerRadius", [](nlohmann::json& t) { t["road"]["corners"][1] = {0, 200, 1e30}; }, "road.corners[1][2]"},
        BrokenCase{"TinyLightSpacing", [](nlohmann::json& t) { t["city"] = {{"lightSpacing", 1e-9}}; }, "city.lightSpacing"},
        BrokenCase{"NegativeLightSpacing", [](nlohmann::json& t) { t["city"] = {{"lightSpacing", -34}}; }, "city.lightSpacing"},
        BrokenCase{"ABillionTrees", [](nlohmann::json& t) { t["trees"] = {{"count", 1e9}}; }, "trees.count: expected a whole number"},
        BrokenCase{"TooManyTrees", [](nlohmann::json& t) { t["trees"] = {{"count", 1000000000}}; }, "trees.count: expected 0 to 2000"},
        BrokenCase{"TreeSeedBeyondAnInt", [](nlohmann::json& t) { t["trees"] = {{"seed", 1e30}}; }, "trees.seed"},
        BrokenCase{"NegativeTreeSeed", [](nlohmann::json& t) { t["trees"] = {{"seed", -1}}; }, "trees.seed: expected 0 to"},
        BrokenCase{"BuildingRowsBeyondAnInt", [](nlohmann::json& t) { t["city"] = {{"buildings", {{"rows", 1e30}}}}; },
                   "city.buildings.rows"},
        BrokenCase{"HugeBuildings", [](nlohmann::json& t) { t["city"] = {{"buildings", {{"height", {10, 1e30}}}}}; },
                   "city.buildings.height[1]"},
        BrokenCase{"DividerBeyond32Bits", [](nlohmann::json& t) { t["coinsdivider"] = 5000000000LL; }, "coinsdivider: expected 1 to"},
        BrokenCase{"DividerBeyond64Bits", [](nlohmann::json& t) { t["coinsdivider"] = 18446744073709551615ULL; },
                   "coinsdivider: expected 1 to"},
        BrokenCase{"RoadSpacingTiny", [](nlohmann::json& t) { t["road"]["spacing"] = 1e-9; }, "road.spacing"},
        BrokenCase{"HugeOffset", [](nlohmann::json& t) { t["spawn"]["offset"] = 1e30; }, "spawn.offset"},
        BrokenCase{"HugeSlowMotionLength", [](nlohmann::json& t) { t["slowMotion"][0]["length"] = 1e9; }, "slowMotion[0].length"},
        BrokenCase{"FogBeyondOne", [](nlohmann::json& t) { t["sky"] = {{"fogDensity", 5}}; }, "sky.fogDensity"},
        BrokenCase{"LoudMusic", [](nlohmann::json& t) { t["music"] = {{"volume", 1e30}}; }, "music.volume"},
        BrokenCase{"HugeJunction", [](nlohmann::json& t) { t["city"] = {{"junctions", {{{"lap", 0.1}, {"length", 1e9}}}}}; },
                   "city.junctions[0].length"},
        BrokenCase{"TooManyCones",
                   [](nlohmann::json& t) {
                       // The small track has no cones, so the list is made here and filled with
                       // 300 entries, 44 more than allowed.
                       t["cones"] = nlohmann::json::array();
                       for (int i = 0; i < 300; ++i) t["cones"].push_back({{"from", 0.1}});
                   },
                   "cones: expected at most 256 entries"},
        BrokenCase{"SkyANumber", [](nlohmann::json& t) { t["sky"] = 3; }, "test.json.sky: expected an object"},
        BrokenCase{"TreesAText", [](nlohmann::json& t) { t["trees"] = "many"; }, "test.json.trees: expected an object"},
        BrokenCase{"CityAList", [](nlohmann::json& t) { t["city"] = nlohmann::json::array(); }, "test.json.city: expected an object"},
        BrokenCase{"MusicAList", [](nlohmann::json& t) { t["music"] = {1, 2}; }, "test.json.music: expected an object"},
        BrokenCase{"GroundATruth", [](nlohmann::json& t) { t["ground"] = true; }, "test.json.ground: expected an object"},
        BrokenCase{"BotANumber", [](nlohmann::json& t) { t["bot"] = 2; }, "test.json.bot: expected an object"},
        BrokenCase{"RoadAList", [](nlohmann::json& t) { t["road"] = {1, 2, 3}; }, "test.json.road: expected an object"},
        BrokenCase{"BuildingsANumber", [](nlohmann::json& t) { t["city"] = {{"buildings", 4}}; },
                   "city.buildings: expected an object"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

// Text that breaks off in the middle and a file that does not exist must both end in a TrackError,
// so a caller has one type to catch.
TEST(TrackLoaderTest, NotJsonAndMissingFilesAreErrors) {
    try {
        TrackLoader::Parse("{\"road\": [1, 2", "bad.json");
        // Reached only when Parse returns normally. The try block is written out by hand because
        // the message is checked too, which EXPECT_THROW alone does not do.
        ADD_FAILURE() << "no error";
    } catch (const TrackError& e) {
        EXPECT_NE(std::string(e.what()).find("bad.json: not valid JSON"), std::string::npos) << e.what();
    }
    EXPECT_THROW(TrackLoader::LoadFile("/nonexistent/track.json"), TrackError);
}

// Each radius can be fine by itself and still not fit beside its neighbour's, which shows only
// once the line is laid through the corners.
TEST(TrackLoaderTest, ARadiusThatDoesNotFitNamesTheCorner) {
    nlohmann::json track = SmallTrack();
    track["road"]["corners"][1] = {0, 200, 110}; // 110 m + the next corner's 20 m on a 120 m side
    // Parsing stands outside the try block on purpose of the check: the loader has to accept this
    // radius, and the error must come from building the line. At a right angle a rounding takes
    // its radius from both sides, so the 200 m side still has room for 20 + 110 m, and only the
    // 120 m side is too short.
    TrackData data = TrackLoader::Parse(track.dump(), "test.json");
    try {
        TrackLine line(data, "test.json");
        ADD_FAILURE() << "no error";
    } catch (const TrackError& e) {
        EXPECT_NE(std::string(e.what()).find("test.json.road.corners[1]"), std::string::npos) << e.what();
    }
}

// Checks the line against figures worked out by hand from the 200 x 120 rectangle with its 20 m
// corners.
TEST(TrackLoaderTest, TheCentreLineRoundsEachCornerToItsRadius) {
    TrackData data = TrackLoader::Parse(SmallTrack().dump(), "test.json");
    TrackLine line(data, "test.json");
    // Four straights shortened by 2 × 20 m each, and four quarter circles of 20 m.
    const float expected = 2.0f * (200.0f - 40.0f) + 2.0f * (120.0f - 40.0f) + 4.0f * 0.5f * 3.14159265f * 20.0f;
    // The straights give 320 + 160 m and the four quarter circles together one full circle of
    // about 125.7 m, so the lap is about 605.7 m. Half a metre is allowed for the line being an
    // approximation of the arcs.
    EXPECT_NEAR(line.Length(), expected, 0.5f);
    // The lap starts where the first corner ends: at (0, 20), heading +Z.
    EXPECT_NEAR(glm::distance(line.Point(0.0f), glm::vec3(0.0f, 0.0f, 20.0f)), 0.0f, 0.05f);
    // The tangent is checked as well as the point, because a loop running the other way round
    // would pass through the same place.
    EXPECT_NEAR(line.Tangent(0.0f).z, 1.0f, 1e-3f);
    // Halfway round the corner at (0, 200) the road is 20 m from its centre (20, 180).
    float apex = 160.0f + 0.25f * 3.14159265f * 20.0f;
    // The first straight is 160 m long, from (0, 20) to (0, 180), and half of the quarter circle
    // adds about 15.7 m. A corner left sharp would put (0, 200) about 28.3 m from this centre
    // instead of 20.
    EXPECT_NEAR(glm::distance(line.Point(apex), glm::vec3(20.0f, 0.0f, 180.0f)), 20.0f, 0.1f);
    // The sign of the curvature tells the direction of the turn, so only its size is compared: 1 /
    // 20 = 0.05.
    EXPECT_NEAR(std::abs(line.Path().CurvatureAt(apex)), 1.0f / 20.0f, 0.01f);
    // Right of the road is +X on the first straight; distances come out true.
    EXPECT_NEAR(line.Right(10.0f).x, 1.0f, 1e-3f);
    // The first straight runs along x = 0, so a point at x = 7 is 7 m away.
    EXPECT_NEAR(line.DistanceFrom(glm::vec3(7.0f, 0.0f, 100.0f)), 7.0f, 1e-3f);
    // The nearest side of the loop is the one at x = 120, 380 m off, but with a reach of 50 the
    // answer stops at 50. Callers must therefore read a result equal to the reach as "at least
    // this far".
    EXPECT_FLOAT_EQ(line.DistanceFrom(glm::vec3(500.0f, 0.0f, 100.0f), 50.0f), 50.0f); // beyond the reach
}

// A triangle as its three corners, for comparing meshes whatever their vertex order.
using Corners = std::tuple<float, float, float, float, float, float, float, float, float>;

// Counts each triangle by the exact positions of its corners, so a triangle that appears twice
// differs from one that appears once. Vertex numbering does not matter, but the order of the
// corners inside a triangle does: a flipped or rotated triangle gets another key. Normals and
// texture coordinates are not compared.
std::map<Corners, int> TrianglesOf(const MeshData& mesh) {
    std::map<Corners, int> out;
    // The bound stops before an incomplete triangle at the end of the index list.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[t]].position, b = mesh.vertices[mesh.indices[t + 1]].position,
                        c = mesh.vertices[mesh.indices[t + 2]].position;
        ++out[{a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z}];
    }
    return out;
}

TEST(TrackLoaderTest, CuttingIntoCellsKeepsEveryTriangleOnceInItsCell) {
    // A strip 230 m long crossing cells at negative and positive x, and two shared-vertex
    // rows so cells must copy the vertices they share.
    MeshData strip;
    // 24 pairs of vertices stand 10 m apart from x = -110 to 120, one at z = -3 and one at z = 3.
    for (int i = 0; i <= 23; ++i)
        for (float z : {-3.0f, 3.0f}) strip.vertices.push_back({{-110.0f + 10.0f * i, 0.0f, z}, {0, 1, 0}, {0.1f * i, z}});
    // Each of the 23 squares becomes two triangles, 46 in all. The first has two corners at z = -3
    // and its centre at z = -1; the second has two at z = 3 and its centre at z = 1. That is why
    // the strip fills two rows of cells although it is only 6 m wide.
    for (std::uint32_t i = 0; i < 23; ++i) strip.indices.insert(strip.indices.end(), {2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 1, 2 * i + 3, 2 * i + 2});
    const std::vector<TrackChunk> chunks = TrackChunks::Split(strip, 50.0f);
    ASSERT_EQ(chunks.size(), 12u); // x cells -3..2, z cells -1 and 0
    // Gathers all the cells back into one mesh, to be compared with the uncut strip at the end.
    MeshData joined;
    for (std::size_t k = 0; k < chunks.size(); ++k) {
        const TrackChunk& chunk = chunks[k];
        if (k > 0) {
            // Cells come sorted by their z index, held in cell.y, and then by x. Because the
            // comparison is strict, it also proves that no cell is handed out twice.
            EXPECT_TRUE(std::tie(chunks[k - 1].cell.y, chunks[k - 1].cell.x) < std::tie(chunk.cell.y, chunk.cell.x));
        }
        // Marks the vertices the cell's triangles refer to. An index past the end of the cell's
        // own vertices makes at() throw, which fails the test.
        std::vector<bool> used(chunk.data.vertices.size(), false);
        for (std::size_t t = 0; t < chunk.data.indices.size(); t += 3) {
            glm::vec3 centre(0.0f);
            for (int c = 0; c < 3; ++c) {
                used.at(chunk.data.indices[t + c]) = true;
                centre += chunk.data.vertices[chunk.data.indices[t + c]].position / 3.0f;
            }
            // Rounding has to go down, not toward zero: a centre at z = -1 gives -0.02, which
            // floor puts in cell -1, while a plain cast would put it in cell 0 together with the
            // other row.
            EXPECT_EQ(static_cast<int>(std::floor(centre.x / 50.0f)), chunk.cell.x);
            EXPECT_EQ(static_cast<int>(std::floor(centre.z / 50.0f)), chunk.cell.y);
        }
        EXPECT_EQ(std::count(used.begin(), used.end(), false), 0) << "a cell keeps a vertex it does not use";
        joined.Append(chunk.data);
    }
    // Equal maps mean that no triangle was lost, doubled, turned over or moved by even a rounding
    // error.
    EXPECT_EQ(TrianglesOf(joined), TrianglesOf(strip));
}

TEST(TrackLoaderTest, TheShippedLookIsCutIntoCells) {
    // A long track has many cells; no mesh reaches much past its cell (a triangle goes
    // whole to the cell of its centre, and the longest pieces are a few tens of metres).
    TrackData track = TrackLoader::LoadFile(TrackLoader::TrackFile("city_loop.json"));
    TrackPlan plan = TrackMesher::Plan(track, "city_loop.json");
    // Counts the pieces for each material, to show that the long surfaces really were divided.
    std::map<std::string, int> perMaterial;
    for (const BatchedMesh& piece : plan.scenery) {
        ++perMaterial[piece.material->name];
        if (piece.material->name == "Ground") continue; // a few big squares under everything
        const Bounds bounds = piece.mesh->LocalBounds();
        // A triangle is placed by its centre and may stick out of its cell, so a piece can be
        // wider than one cell. Twice the cell size leaves room for that and still catches a
        // surface that was not cut.
        EXPECT_LT(bounds.max.x - bounds.min.x, 2.0f * TrackChunks::kCellSize) << piece.mesh->Name();
        EXPECT_LT(bounds.max.z - bounds.min.z, 2.0f * TrackChunks::kCellSize) << piece.mesh->Name();
    }
    // Looking up a name that is not in the map adds it with a count of 0, so a material that is
    // missing altogether fails here too.
    EXPECT_GT(perMaterial["Asphalt"], 10);
    EXPECT_GT(perMaterial["Pavement"], 10);
}

// Whether a ground triangle of the plan lies under the point (x, z).
bool GroundUnder(const TrackPlan& plan, const glm::vec3& p) {
    // Twice the signed area of the triangle a, b, c; its sign tells on which side of the line from
    // a to b the point c lies. For a = (0, 0), b = (10, 0) and c = (5, 2) it is 20, and for c =
    // (5, -2) it is -20.
    auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    // Height is dropped, so from here on a vec2's y holds the world's z.
    const glm::vec2 q(p.x, p.z);
    for (const BatchedMesh& piece : plan.scenery) {
        if (piece.material->name != "Ground") continue;
        const Bounds& b = piece.mesh->LocalBounds();
        // The bounding box rules out pieces that cannot contain the point before their triangles
        // are gone through one by one.
        if (p.x < b.min.x || p.x > b.max.x || p.z < b.min.z || p.z > b.max.z) continue;
        const MeshData& data = piece.mesh->Data();
        for (std::size_t t = 0; t + 2 < data.indices.size(); t += 3) {
            glm::vec2 a(data.vertices[data.indices[t]].position.x, data.vertices[data.indices[t]].position.z);
            glm::vec2 bb(data.vertices[data.indices[t + 1]].position.x, data.vertices[data.indices[t + 1]].position.z);
            glm::vec2 c(data.vertices[data.indices[t + 2]].position.x, data.vertices[data.indices[t + 2]].position.z);
            float s0 = side(a, bb, q), s1 = side(bb, c, q), s2 = side(c, a, q);
            // The point is inside when it lies on the same side of all three edges. Both signs are
            // accepted because the winding seen from above may go either way, and zero counts as
            // inside so that a point on the seam between two triangles is not taken for a hole.
            if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
        }
    }
    return false;
}

// Samples points across the road all along the lap. Ground must be found at every point beyond the
// road's edge and be missing at nearly every point well inside it.
TEST(TrackLoaderTest, TheGroundStopsOnlyUnderTheRoad) {
    TrackData track = TrackLoader::LoadFile(TrackLoader::TrackFile("drift_park.json"));
    TrackPlan plan = TrackMesher::Plan(track, "drift_park.json");
    const float half = 0.5f * track.roadWidth;
    int underRoad = 0, bare = 0;
    for (float d = 0.0f; d < plan.line.Length(); d += 7.3f)
        for (float offset : {-half - 6.0f, -half - 0.05f, -half + 3.0f, 0.0f, half - 3.0f, half + 0.05f, half + 6.0f}) {
            // For a 12 m road the offsets are -12, -6.05, -3, 0, 3, 6.05 and 12 m from the centre
            // line.
            const glm::vec3 p = plan.line.Point(d, offset, 0.0f);
            // The true distance is measured again instead of using the offset, since in a bend or
            // near another stretch a point beside the road can be closer to a different part of
            // the line. The reach of half + 10 lies beyond the largest offset, half + 6, so it
            // does not cut any of these distances short.
            const float fromLine = plan.line.DistanceFrom(p, half + 10.0f);
            if (fromLine > half) {
                EXPECT_TRUE(GroundUnder(plan, p)) << "no ground beside the road at " << d << " m, " << offset << " m";
            } else if (fromLine < half - 3.0f + 0.01f) {
                // Counts points at least 3 m in from the edge, with a centimetre to spare so that
                // rounding does not drop the samples at exactly 3 m. Points in the outer 3 m are
                // left unjudged, since ground may reach in under the road's edge there.
                ++underRoad;
                bare += !GroundUnder(plan, p);
            }
        }
    // More than nine tenths of the inner points must be bare: of 300, at least 271. Multiplying
    // before dividing matters, as 9 / 10 in whole numbers is 0. If no inner point was sampled the
    // check fails, because 0 is not greater than 0.
    EXPECT_GT(bare, underRoad * 9 / 10) << "the ground is still drawn under the road";
}

} // namespace
} // namespace vornask::test
