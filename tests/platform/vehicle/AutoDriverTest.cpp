// The bot: it laps the test oval drifting both corners without leaving the road (with
// its fine inputs, and sliding on keys only as a keyboard player), and a car can be
// handed to it and taken back.
#include <ostream>

#include <gtest/gtest.h>

#include "platform/vehicle/AutoDriver.h"
#include "platform/vehicle/CarTestScene.h"

namespace vornask::test {
namespace {

constexpr float kCarHalfWidth = 0.9f; // metres

struct LapCase {
    const char* name;
    bool keys;           // slide with keys only
    float cornerDrift;   // seconds sliding past 30° wanted in each corner
    float offRoad;       // metres past the road's edge the car may go
};

void PrintTo(const LapCase& c, std::ostream* out) { *out << c.name; }

class VehicleBotLap : public ::testing::TestWithParam<LapCase> {};

TEST_P(VehicleBotLap, LapsTheOvalDriftingBothCornersWithoutLeavingTheRoad) {
    CarScene s;
    OvalTrack track = OvalTrack::Build(s.engine);
    CarParts car = s.Car(track.StartPosition(5.0f), track.StartRotation(5.0f));
    AutoDriver& bot = AutoDriver::Engage(*car.controller, track.path);
    if (GetParam().keys) bot.tuning = AutoDriverTuning::KeyboardPlayer();
    float worstOffset = 0.0f;
    float driftTime[2] = {0.0f, 0.0f}; // seconds sliding past 30° in the far and the near corner
    const float half = track.path.Length() * 0.5f;
    int frames = 0, halfKeys = 0;
    while (bot.laps < 1 && frames < 60 * 45) {
        s.Frame();
        ++frames;
        glm::vec3 p = car.root->GetTransform().Position();
        float along = track.path.Project(p);
        worstOffset = std::max(worstOffset, std::abs(track.path.LateralOffset(p, along)));
        bool inCorner = std::abs(track.path.CurvatureAt(along)) > 0.5f / track.layout.radius;
        if (inCorner && GroundSlipAngle(*car.body) > 30.0f && car.controller->speed >= 20.0f)
            driftTime[along < half ? 0 : 1] += 1.0f / 60.0f;
        const VehicleInputs& in = car.controller->Inputs();
        bool partial = (in.throttle > 0.0f && in.throttle < 1.0f) || (in.steer != 0.0f && std::abs(in.steer) != 1.0f);
        if (bot.CurrentMode() != AutoDriver::Mode::Grip && partial) ++halfKeys;
    }
    EXPECT_EQ(bot.laps, 1);
    EXPECT_LT(frames, 60 * 45);
    EXPECT_LE(worstOffset + kCarHalfWidth, track.layout.width * 0.5f + GetParam().offRoad);
    EXPECT_GT(driftTime[0], GetParam().cornerDrift);
    EXPECT_GT(driftTime[1], GetParam().cornerDrift);
    EXPECT_GE(bot.DriftsStarted(), 2);
    if (GetParam().keys) {
        EXPECT_EQ(halfKeys, 0); // every slide input a key, fully on or off
    }
}

// On keys the bot straightens a slide by lifting, and the car runs on along its slide for a
// moment: it may cut across the infield after a corner.
INSTANTIATE_TEST_SUITE_P(Drivers, VehicleBotLap,
                         ::testing::Values(LapCase{"FineInputs", false, 2.0f, 0.0f}, LapCase{"KeysOnly", true, 1.0f, 6.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A keyboard player drifts only the curves that last: the oval's half circles take about
// 4 s at drift speed, so they are drifted unless the player asks for longer ones.
struct CornerChoiceCase {
    const char* name;
    float minCornerTime; // seconds of curve at drift speed a drifted corner must offer
    bool drifts;
};

void PrintTo(const CornerChoiceCase& c, std::ostream* out) { *out << c.name; }

class VehicleBotCorners : public ::testing::TestWithParam<CornerChoiceCase> {};

TEST_P(VehicleBotCorners, DriftsOnlyTheCornersThatLastLongEnough) {
    CarScene s;
    OvalTrack track = OvalTrack::Build(s.engine);
    CarParts car = s.Car(track.StartPosition(5.0f), track.StartRotation(5.0f));
    AutoDriver& bot = AutoDriver::Engage(*car.controller, track.path);
    bot.tuning = AutoDriverTuning::KeyboardPlayer();
    bot.tuning.driftMinCornerTime = GetParam().minCornerTime;
    for (int frames = 0; bot.laps < 1 && frames < 60 * 45; ++frames) s.Frame();
    EXPECT_EQ(bot.laps, 1);
    if (GetParam().drifts) EXPECT_GE(bot.DriftsStarted(), 2);
    else EXPECT_EQ(bot.DriftsStarted(), 0);
}

INSTANTIATE_TEST_SUITE_P(Choices, VehicleBotCorners,
                         ::testing::Values(CornerChoiceCase{"EveryCorner", 0.0f, true},
                                           CornerChoiceCase{"TheKeyboardPlayersChoice", 2.2f, true},
                                           CornerChoiceCase{"LongerThanAnyOnTheOval", 10.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VehicleBot, EngageAndDisengageHandTheCarOverAndBack) {
    CarScene s;
    OvalTrack track = OvalTrack::Build(s.engine);
    CarParts car = s.Car(track.StartPosition(5.0f), track.StartRotation(5.0f));
    AutoDriver& bot = AutoDriver::Engage(*car.controller, track.path);
    EXPECT_EQ(car.controller->Driver(), &bot);
    EXPECT_EQ(&AutoDriver::Engage(*car.controller, track.path), &bot); // one bot per car
    s.Axis("brake", 1.0f); // the player's inputs are ignored while the bot drives
    s.Seconds(3.0f);
    EXPECT_GT(car.controller->speed, 30.0f);
    EXPECT_GT(bot.Progress(), 20.0f);

    EXPECT_TRUE(AutoDriver::Disengage(*car.controller));
    EXPECT_EQ(car.controller->Driver(), nullptr);
    s.Seconds(4.0f); // the player holds the brake
    EXPECT_LT(car.controller->ForwardSpeed(), 0.5f);
    EXPECT_EQ(car.root->GetComponent<AutoDriver>(), nullptr);
    EXPECT_FALSE(AutoDriver::Disengage(*car.controller));
}

TEST(VehicleBot, ASpeedPlanBrakesAheadOfCornersAndRunsFastOnStraights) {
    CarScene s;
    OvalTrack track = OvalTrack::Build(s.engine);
    CarParts car = s.Car(track.StartPosition(5.0f), track.StartRotation(5.0f));
    AutoDriver& bot = AutoDriver::Engage(*car.controller, track.path);
    bot.drift = false;
    bot.SetPath(track.path);
    const float straightMiddle = track.layout.straight * 0.5f;
    const float cornerMiddle = track.layout.straight + 3.14159f * track.layout.radius * 0.5f;
    float corner = bot.PlannedSpeed(cornerMiddle);
    EXPECT_NEAR(corner, std::sqrt(bot.tuning.cornerGrip * track.layout.radius) * 3.6f, 2.0f);
    EXPECT_GT(bot.PlannedSpeed(straightMiddle), corner + 20.0f);
    EXPECT_LT(bot.PlannedSpeed(track.layout.straight - 5.0f), bot.PlannedSpeed(straightMiddle)); // braking ahead
    float worst = 0.0f;
    for (int i = 0; i < 60 * 35; ++i) {
        s.Frame();
        glm::vec3 p = car.root->GetTransform().Position();
        worst = std::max(worst, std::abs(track.path.LateralOffset(p, track.path.Project(p))));
    }
    EXPECT_EQ(bot.DriftsStarted(), 0);
    EXPECT_GE(bot.laps, 1);
    EXPECT_LT(worst, 3.0f);
}

} // namespace
} // namespace vornask::test
