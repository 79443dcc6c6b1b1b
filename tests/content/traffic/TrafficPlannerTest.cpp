// Where the traffic starts: cars shared over the lanes by length, never more than a lane
// holds, spread at least the minimum gap apart and clear of the lanes' ends, no bus or
// lorry on a short lane, each car's speed around the track's, and the same traffic from
// the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "content/traffic/TrafficPlanner.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

TrafficLane Lane(float x, float length) { return {TrafficLane::Kind::Route, {x, 0.0f, 0.0f}, {x, 0.0f, length}, 3.4f}; }

struct PlanCase {
    const char* name;
    std::vector<TrafficLane> lanes;
    int cars;
    std::vector<int> perLane; // cars expected on each lane
};

std::vector<PlanCase> Cases() {
    return {
        {"OneLongLane", {Lane(0, 300)}, 10, {10}},
        // Shares by usable length plus a gap: 284 + 16 and 84 + 16 of 400.
        {"SharedByLength", {Lane(0, 300), Lane(50, 100)}, 8, {6, 2}},
        // 60 m leave 28 m between the margins: room for two cars 16 m apart.
        {"NoMoreThanALaneHolds", {Lane(0, 60)}, 10, {2}},
        {"TooShortForAny", {Lane(0, 20), Lane(50, 200)}, 3, {0, 3}},
        {"NoCarsNoTraffic", {Lane(0, 300)}, 0, {0}},
    };
}

class TrafficPlannerTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(TrafficPlannerTest, SpreadsTheCarsOverTheLanes) {
    const PlanCase& c = GetParam();
    TrackTraffic traffic;
    traffic.cars = c.cars;
    traffic.speed = 9.0f;
    const auto& designs = TrafficDesign::Table();
    std::vector<TrafficCarPlan> cars = TrafficPlanner::Place(c.lanes, traffic, designs);
    std::vector<int> perLane(c.lanes.size(), 0);
    std::map<std::size_t, std::vector<float>> along;
    for (const TrafficCarPlan& car : cars) {
        ASSERT_LT(car.lane, c.lanes.size());
        const TrafficLane& lane = c.lanes[car.lane];
        ++perLane[car.lane];
        along[car.lane].push_back(car.along);
        EXPECT_GE(car.along, TrafficPlanner::kClearOfStart - 1e-3f);
        EXPECT_LE(car.along, lane.Length() - TrafficPlanner::kClearOfEnd + 1e-3f);
        EXPECT_NEAR(car.position.z, lane.start.z + car.along, 1e-3f);
        ASSERT_LT(car.model, designs.size());
        EXPECT_LT(car.paint, designs[car.model].paints.size());
        if (lane.Length() < TrafficPlanner::kLongModelLane) {
            EXPECT_LE(designs[car.model].shape.length, 6.0f);
        }
        const float cruise = traffic.speed * designs[car.model].speedShare;
        EXPECT_GE(car.speed, 0.9f * cruise - 1e-3f);
        EXPECT_LE(car.speed, 1.1f * cruise + 1e-3f);
    }
    EXPECT_EQ(perLane, c.perLane);
    for (auto& [lane, spots] : along) {
        std::sort(spots.begin(), spots.end());
        for (std::size_t i = 1; i < spots.size(); ++i) EXPECT_GE(spots[i] - spots[i - 1], TrafficPlanner::kMinGap - 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Lanes, TrafficPlannerTest, ::testing::ValuesIn(Cases()),
                         CaseName());

TEST(TrafficPlannerSeedTest, TheSameSeedGivesTheSameTrafficAndAnotherSeedOther) {
    const std::vector<TrafficLane> lanes = {Lane(0, 300), Lane(50, 160)};
    TrackTraffic traffic;
    traffic.cars = 12;
    auto first = TrafficPlanner::Place(lanes, traffic, TrafficDesign::Table());
    auto again = TrafficPlanner::Place(lanes, traffic, TrafficDesign::Table());
    traffic.seed = 99;
    auto other = TrafficPlanner::Place(lanes, traffic, TrafficDesign::Table());
    ASSERT_EQ(first.size(), 12u);
    ASSERT_EQ(again.size(), first.size());
    ASSERT_EQ(other.size(), first.size());
    bool differs = false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].model, again[i].model);
        EXPECT_FLOAT_EQ(first[i].along, again[i].along);
        differs = differs || first[i].model != other[i].model || first[i].along != other[i].along;
    }
    EXPECT_TRUE(differs);
    // Over a dozen cars the town's mix shows more than one model.
    std::map<std::size_t, int> models;
    for (const TrafficCarPlan& car : first) ++models[car.model];
    EXPECT_GE(models.size(), 3u);
}

} // namespace
} // namespace vornask::test
