// How fast a traffic car may drive given what is ahead in its lane: held for the player's
// car within its stopping distance and across its path, following the car in front at
// its pace, and two cars at one place told apart.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/traffic/TrafficRoom.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

constexpr float kCruise = 9.0f;  // m/s
constexpr float kBraking = 8.0f; // m/s²

struct RoomCase {
    const char* name;
    float speed;                      // m/s, the car's own now
    std::optional<glm::vec3> player;  // the player car's centre
    std::vector<TrafficBody> others;
    bool stop, forPlayer;
    float pace; // m/s allowed
};

TrafficBody Car(float x, float z, float speed, int order = 1) { return {{x, 0.0f, z}, {0.0f, 0.0f, 1.0f}, 2.0f, 0.9f, speed, order}; }

// The car stands at the origin heading +Z, 4 m long and 1.8 m wide; at 9 m/s it needs
// 5.06 m to stop, so it looks 2 + 2.6 + 2.5 + 5.06 = 12.2 m ahead for the player's car.
std::vector<RoomCase> Cases() {
    return {
        {"NothingAhead", 9.0f, std::nullopt, {}, false, false, kCruise},
        {"PlayerJustAhead", 9.0f, glm::vec3(0, 0, 8), {}, true, true, 0.0f},
        {"PlayerBeyondStoppingDistance", 9.0f, glm::vec3(0, 0, 12.5f), {}, false, false, kCruise},
        {"PlayerWithinStoppingDistanceOfAStandingCar", 0.0f, glm::vec3(0, 0, 7.0f), {}, true, true, 0.0f},
        {"PlayerBeyondAStandingCarsReach", 0.0f, glm::vec3(0, 0, 7.5f), {}, false, false, kCruise},
        {"PlayerInTheNextLane", 9.0f, glm::vec3(-4.0f, 0, 6), {}, false, false, kCruise},
        {"PlayerCuttingAcross", 9.0f, glm::vec3(-3.0f, 0, 6), {}, true, true, 0.0f},
        {"PlayerAlongsideTheNose", 9.0f, glm::vec3(2.5f, 0, 0.5f), {}, true, true, 0.0f},
        {"PlayerBehind", 9.0f, glm::vec3(0, 0, -5), {}, false, false, kCruise},
        {"CarFarAhead", 9.0f, std::nullopt, {Car(0, 40, 9)}, false, false, kCruise},
        // 5 m from its tail at 5 m/s: 1.5 m short of the following distance.
        {"CarCloseAhead", 9.0f, std::nullopt, {Car(0, 9, 5)}, false, false, 5.0f - 0.6f * 1.5f},
        {"CarStandingTooClose", 3.0f, std::nullopt, {Car(0, 6, 0)}, true, false, 0.0f},
        {"CarInTheNextLane", 9.0f, std::nullopt, {Car(4.4f, 8, 0)}, false, false, kCruise},
        {"CarBehind", 9.0f, std::nullopt, {Car(0, -8, 0)}, false, false, kCruise},
        {"TwoAtOnePlaceTheLaterWaits", 0.0f, std::nullopt, {Car(0, 0.2f, 0, 0)}, true, false, 0.0f},
        {"TwoAtOnePlaceTheEarlierGoes", 0.0f, std::nullopt, {Car(0, 0.2f, 0, 5)}, false, false, kCruise},
        {"TheNearerOfTwoSetsThePace", 9.0f, std::nullopt, {Car(0, 20, 9), Car(0, 12, 2)}, false, false, 2.0f + 0.6f * 1.5f},
        {"ThePlayerOutranksTheCarInFront", 9.0f, glm::vec3(0, 0, 8), {Car(0, 30, 9)}, true, true, 0.0f},
    };
}

class TrafficRoomTest : public ::testing::TestWithParam<RoomCase> {};

TEST_P(TrafficRoomTest, DecidesTheCarsPace) {
    const RoomCase& c = GetParam();
    TrafficBody self = Car(0, 0, c.speed, 1);
    const glm::vec3* player = c.player ? &*c.player : nullptr;
    TrafficPace pace = TrafficRoom::Decide(self, kCruise, kBraking, player, c.others);
    EXPECT_EQ(pace.stop, c.stop);
    EXPECT_EQ(pace.forPlayer, c.forPlayer);
    EXPECT_NEAR(pace.speed, c.pace, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Ahead, TrafficRoomTest, ::testing::ValuesIn(Cases()),
                         CaseName());

TEST(TrafficRoomTurnTest, LooksAlongTheCarsOwnHeading) {
    // Heading +X: a player 8 m along +X is ahead, one 8 m along +Z is beside.
    TrafficBody self{{0, 0, 0}, {1, 0, 0}, 2.0f, 0.9f, 9.0f, 0};
    const glm::vec3 ahead(8, 0, 0), beside(0, 0, 8);
    EXPECT_TRUE(TrafficRoom::Decide(self, kCruise, kBraking, &ahead, {}).stop);
    EXPECT_FALSE(TrafficRoom::Decide(self, kCruise, kBraking, &beside, {}).stop);
}

} // namespace
} // namespace vornask::test
