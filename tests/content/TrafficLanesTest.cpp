// Traffic lanes worked out from small routes: which stretches, side streets and service
// roads carry a lane, where each lane lies (one way toward +Z, on the +X half of its road,
// clear of the corners), the strips the navigation mesh is made from, and the zones'
// spawn points moved onto the lanes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "content/tracks/TrackLoader.h"
#include "content/tracks/TrackMesher.h"
#include "content/tracks/TrafficLanes.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

constexpr float kPi = 3.14159265f;

// A route of straights between corners rounded to 20 m, 12 m of road.
TrackData Route(std::vector<glm::vec3> corners, const std::string& style = "city") {
    TrackData data;
    data.corners = std::move(corners);
    data.cornerRadius = 20.0f;
    data.roadWidth = 12.0f;
    data.style = style;
    data.sidewalk = 4.0f;
    return data;
}

// The 120 x 200 rectangle: up the west side at x = 0 toward +Z, down the east side at
// x = 120 toward -Z. Its lap starts at (0, 20); its length is 480 m of straights and four
// quarter circles.
TrackData Rectangle(const std::string& style = "city") { return Route({{0, 0, 0}, {0, 200, 0}, {120, 200, 0}, {120, 0, 0}}, style); }
constexpr float kRectangleLength = 480.0f + 2.0f * kPi * 20.0f;

struct ExpectedLane {
    TrafficLane::Kind kind;
    glm::vec2 start, end; // (x, z)
};

struct LaneCase {
    const char* name;
    TrackData data;
    std::vector<ExpectedLane> lanes;
    float tolerance; // metres, on the lanes' ends along Z (samples every metre find the stretches)
};

TrackData WithJunction(int side, float lap) {
    TrackData data = Rectangle();
    data.junctions.push_back({lap, side, 12.0f, 60.0f});
    return data;
}

// (60, 200) on the top stretch: 160 m up the west side, a quarter circle, 40 m along.
const float kTopMiddle = (160.0f + 0.5f * kPi * 20.0f + 40.0f) / kRectangleLength;

TrackData ParkWithServiceRoad() {
    TrackData data = Rectangle("park");
    data.traffic.serviceRoads.push_back({12.0f / kRectangleLength, 152.0f / kRectangleLength, 20.0f, 7.0f});
    return data;
}

// The west and east sides, 3.4 m toward +X of the middle (6 m half width less the 2.6 m
// inset), 12 m clear of the corners at z = 20 and z = 180.
const ExpectedLane kWest{TrafficLane::Kind::Route, {3.4f, 32.0f}, {3.4f, 168.0f}};
const ExpectedLane kEast{TrafficLane::Kind::Route, {123.4f, 32.0f}, {123.4f, 168.0f}};

std::vector<LaneCase> Cases() {
    return {
        {"CityRectangle", Rectangle(), {kWest, kEast}, 2.0f},
        {"ParkCircuitIsClosedToTraffic", Rectangle("park"), {}, 0.0f},
        // A diamond: every stretch runs at 45 degrees.
        {"SlantedStretchesCarryNone", Route({{0, 0, 0}, {100, 100, 0}, {200, 0, 0}, {100, -100, 0}}), {}, 0.0f},
        // The west side is 60 m: 20 m of straight between its corners.
        {"ShortStretchCarriesNone", Route({{0, 0, 0}, {0, 60, 0}, {300, 60, 0}, {300, 0, 0}}), {}, 0.0f},
        // Three degrees off Z still runs along Z; six do not.
        {"ThreeDegreesOffZ", Route({{0, 0, 0}, {200.0f * std::tan(3.0f * kPi / 180.0f), 200, 0}, {120, 200, 0}, {120, 0, 0}}),
         {{TrafficLane::Kind::Route, {3.4f + 1.7f, 32.0f}, {3.4f + 8.9f, 168.0f}}, kEast}, 2.5f},
        {"SixDegreesOffZ", Route({{0, 0, 0}, {200.0f * std::tan(6.0f * kPi / 180.0f), 200, 0}, {120, 200, 0}, {120, 0, 0}}),
         {kEast}, 2.5f},
        // Left of the top stretch (driven toward +X) is +Z: the street's lane runs from 7 m
        // inside its mouth at z = 206 to 8 m short of its end, 3.4 m east of its middle.
        {"SideStreetTowardPlusZ", WithJunction(-1, kTopMiddle),
         {kWest, kEast, {TrafficLane::Kind::SideStreet, {63.4f, 213.0f}, {63.4f, 258.0f}}}, 2.0f},
        {"SideStreetTowardMinusZCarriesNone", WithJunction(1, kTopMiddle), {kWest, kEast}, 2.0f},
        {"CrossroadsKeepsItsNorthStreet", WithJunction(0, kTopMiddle),
         {kWest, kEast, {TrafficLane::Kind::SideStreet, {63.4f, 213.0f}, {63.4f, 258.0f}}}, 2.0f},
        // 20 m right of the west side, 7 m wide: its lane 0.9 m east of its middle, ending
        // 5.5 m inside the road's ends (12 m and 152 m along the lap, from z = 20).
        {"ServiceRoadBesideAPark", ParkWithServiceRoad(), {{TrafficLane::Kind::ServiceRoad, {20.9f, 37.5f}, {20.9f, 166.5f}}}, 0.1f},
    };
}

class TrafficLanesTest : public ::testing::TestWithParam<LaneCase> {};

TEST_P(TrafficLanesTest, RunOneWayTowardPlusZWhereTheRoadsDo) {
    const LaneCase& c = GetParam();
    TrackLine line(c.data, "test.json");
    std::vector<TrafficLane> lanes = TrafficLanes::Derive(c.data, line);
    ASSERT_EQ(lanes.size(), c.lanes.size());
    for (const ExpectedLane& want : c.lanes) {
        bool found = false;
        for (const TrafficLane& lane : lanes) {
            const bool sameKind = lane.kind == want.kind;
            // A slanted lane's x moves with its ends along Z.
            const float across = 0.1f + 0.06f * c.tolerance;
            const bool sameStart = std::abs(lane.start.x - want.start.x) < across && std::abs(lane.start.z - want.start.y) <= c.tolerance;
            const bool sameEnd = std::abs(lane.end.x - want.end.x) < across && std::abs(lane.end.z - want.end.y) <= c.tolerance;
            found = found || (sameKind && sameStart && sameEnd);
        }
        EXPECT_TRUE(found) << "no lane from (" << want.start.x << ", " << want.start.y << ") to (" << want.end.x << ", "
                           << want.end.y << ")";
    }
    for (const TrafficLane& lane : lanes) {
        EXPECT_LT(lane.start.z, lane.end.z); // driven toward +Z
        EXPECT_GE(lane.Length(), lane.kind == TrafficLane::Kind::SideStreet ? TrafficLanes::kMinStreetLength : TrafficLanes::kMinLength);
        EXPECT_GT(lane.Direction().z, std::cos(TrafficLanes::kMaxSlant * kPi / 180.0f));
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, TrafficLanesTest, ::testing::ValuesIn(Cases()),
                         CaseName());

TEST(TrafficLaneStripsTest, CoverEachLaneFacingUp) {
    TrackData data = Rectangle();
    std::vector<TrafficLane> lanes = TrafficLanes::Derive(data, TrackLine(data, "test.json"));
    MeshData strips = TrafficLanes::Strips(lanes);
    ASSERT_EQ(strips.TriangleCount(), 2 * lanes.size());
    float area = 0.0f, wanted = 0.0f;
    for (const TrafficLane& lane : lanes) wanted += lane.Length() * lane.width;
    for (std::size_t t = 0; t < strips.indices.size(); t += 3) {
        const glm::vec3 a = strips.vertices[strips.indices[t]].position, b = strips.vertices[strips.indices[t + 1]].position,
                        c = strips.vertices[strips.indices[t + 2]].position;
        const glm::vec3 n = glm::cross(b - a, c - a);
        EXPECT_GT(n.y, 0.0f); // the navigation mesh's walkable side is up
        area += 0.5f * glm::length(n);
    }
    EXPECT_NEAR(area, wanted, 0.01f * wanted);
}

TEST(TrafficLaneNearestTest, KeepsClearOfTheLanesEnds) {
    const std::vector<TrafficLane> lanes = {{TrafficLane::Kind::Route, {0, 0, 0}, {0, 0, 100}, 3.4f},
                                            {TrafficLane::Kind::Route, {50, 0, 0}, {50, 0, 30}, 3.4f}};
    auto middle = TrafficLanes::Nearest(lanes, {4, 0, 40}, 5.0f, 20.0f);
    ASSERT_TRUE(middle);
    EXPECT_EQ(middle->lane, 0u);
    EXPECT_NEAR(middle->along, 40.0f, 1e-4f);
    EXPECT_NEAR(middle->distance, 4.0f, 1e-4f);
    auto nearTheEnd = TrafficLanes::Nearest(lanes, {0, 0, 95}, 5.0f, 20.0f);
    ASSERT_TRUE(nearTheEnd);
    EXPECT_NEAR(nearTheEnd->position.z, 80.0f, 1e-4f);
    // The short lane is too short for the margins: the point beside it goes to the long one.
    auto beside = TrafficLanes::Nearest(lanes, {50, 0, 15}, 5.0f, 30.0f);
    ASSERT_TRUE(beside);
    EXPECT_EQ(beside->lane, 0u);
    EXPECT_FALSE(TrafficLanes::Nearest({}, {0, 0, 0}, 0.0f, 0.0f));
}

// A track file with traffic: the plan holds its lanes and every zone's spawn point on one
// of them; a spawn point far from every lane is an error naming it.
nlohmann::json TrafficTrack() {
    nlohmann::json gates = nlohmann::json::array();
    for (int i = 0; i < 18; ++i) gates.push_back(0.04 + 0.05 * i);
    nlohmann::json slow = nlohmann::json::array();
    for (double lap : {0.2, 0.5, 0.8})
        slow.push_back({{"lap", lap}, {"views", {{{"at", {{"lap", lap}, {"offset", 12}, {"height", 3}}}, {"lookAt", {{"lap", lap}}}}}}});
    return {{"scene", "Test"},
            {"style", "city"},
            {"road", {{"width", 12}, {"cornerRadius", 20}, {"corners", {{0, 0}, {0, 200}, {120, 200}, {120, 0}}}}},
            {"spawn", {{"lap", 0.01}}},
            {"gates", gates},
            {"finish", 0.99},
            {"coinsdivider", 100},
            {"slowMotion", slow},
            {"zones", {{{"lap", 0.05}, {"spawnPoints", {{{"lap", 0.15}, {"offset", -3}}, {{"lap", 0.6}, {"offset", 10}}}}}}},
            {"traffic", {{"cars", 4}}}};
}

TEST(TrafficPlanTest, ZoneSpawnPointsLieOnLanes) {
    TrackData data = TrackLoader::Parse(TrafficTrack().dump(), "test.json");
    TrackPlan plan = TrackMesher::Plan(data, "test.json");
    ASSERT_EQ(plan.lanes.size(), 2u);
    ASSERT_EQ(plan.zones.size(), 1u);
    ASSERT_EQ(plan.zones[0].spawnPoints.size(), 2u);
    for (const glm::vec3& point : plan.zones[0].spawnPoints) {
        auto spot = TrafficLanes::Nearest(plan.lanes, point, 0.0f, 0.0f);
        ASSERT_TRUE(spot);
        EXPECT_LT(spot->distance, 1e-3f);
        EXPECT_LT(spot->along, plan.lanes[spot->lane].Length() - 25.0f); // road ahead of a car put there
    }
    // Lap 0.15 lies on the west side (x = 0, z = 20 + 0.15 of the lap), lap 0.6 on the east.
    EXPECT_NEAR(plan.zones[0].spawnPoints[0].x, 3.4f, 1e-3f);
    EXPECT_NEAR(plan.zones[0].spawnPoints[0].z, 20.0f + 0.15f * kRectangleLength, 0.5f);
    EXPECT_NEAR(plan.zones[0].spawnPoints[1].x, 123.4f, 1e-3f);
}

TEST(TrafficPlanTest, ASpawnPointFarFromEveryLaneIsNamed) {
    nlohmann::json track = TrafficTrack();
    track["zones"][0]["spawnPoints"][1] = {{"lap", 0.4}, {"offset", 0}}; // the top stretch, 80 m and more from both lanes
    TrackData data = TrackLoader::Parse(track.dump(), "test.json");
    try {
        TrackMesher::Plan(data, "test.json");
        ADD_FAILURE() << "no error";
    } catch (const TrackError& e) {
        EXPECT_NE(std::string(e.what()).find("test.json.zones[0].spawnPoints[1]"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("traffic lane"), std::string::npos) << e.what();
    }
}

TEST(TrafficPlanTest, TracksWithoutTrafficKeepTheirSpawnPointsAndHaveNoLanes) {
    nlohmann::json track = TrafficTrack();
    track.erase("traffic");
    track["zones"][0]["spawnPoints"][1] = {{"lap", 0.4}, {"offset", 0}};
    TrackPlan plan = TrackMesher::Plan(TrackLoader::Parse(track.dump(), "test.json"), "test.json");
    EXPECT_TRUE(plan.lanes.empty());
    EXPECT_LT(plan.line.DistanceFrom(plan.zones[0].spawnPoints[1]), 0.01f);
}

} // namespace
} // namespace vornask::test
