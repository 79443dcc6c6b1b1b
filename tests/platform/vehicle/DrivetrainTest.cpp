// The drivetrain and the assists alone: torque curve, limited-slip transfer, gear choice,
// no creep at idle, and the steering and drift-angle rules.
#include <algorithm>
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/VehicleAssists.h"

namespace vornask::test {
namespace {

TEST(VehicleDrivetrain, TorqueCurveInterpolatesAndHoldsItsEnds) {
    std::vector<glm::vec2> curve{{1000, 200}, {3000, 400}, {6000, 300}};
    EXPECT_FLOAT_EQ(Drivetrain::TorqueAt(curve, 500), 200);
    EXPECT_FLOAT_EQ(Drivetrain::TorqueAt(curve, 2000), 300);
    EXPECT_FLOAT_EQ(Drivetrain::TorqueAt(curve, 4500), 350);
    EXPECT_FLOAT_EQ(Drivetrain::TorqueAt(curve, 9000), 300);
}

TEST(VehicleDrivetrain, TheDifferentialFeedsTheSlowerWheelWithinItsLimit) {
    VehicleTuning tuning;
    float transfer = Drivetrain::LimitedSlipTransfer(tuning, 1000.0f, 60.0f, 50.0f); // left spins faster
    EXPECT_GT(transfer, 0.0f);                                                      // to the right wheel
    EXPECT_FLOAT_EQ(transfer, tuning.lsdStiffness * 10.0f);
    EXPECT_FLOAT_EQ(Drivetrain::LimitedSlipTransfer(tuning, 1000.0f, 0.0f, 500.0f),
                    -(tuning.lsdPreload + tuning.lsdLock * 1000.0f));
    Drivetrain drivetrain;
    Drivetrain::Demand demand;
    demand.accelerate = 1.0f;
    demand.leftSpin = 60.0f;
    demand.rightSpin = 50.0f;
    demand.roadSpeed = 17.0f;
    Drivetrain::Output out = drivetrain.Update(tuning, demand, 0.02f);
    EXPECT_GT(out.rightTorque, out.leftTorque);
    EXPECT_GT(out.leftTorque + out.rightTorque, 0.0f);
    EXPECT_GT(out.inertiaPerWheel, 0.0f);
}

TEST(VehicleDrivetrain, ShiftsUpWithRoadSpeedAndBackDownAndCutsDriveWhileShifting) {
    VehicleTuning tuning;
    Drivetrain drivetrain;
    Drivetrain::Demand demand;
    demand.accelerate = 1.0f;
    int lastGear = 1;
    for (float speed = 1.0f; speed < 55.0f; speed += 0.1f) { // m/s, rising
        demand.roadSpeed = speed;
        demand.leftSpin = demand.rightSpin = speed / demand.wheelRadius;
        drivetrain.Update(tuning, demand, 0.02f);
        EXPECT_GE(drivetrain.Gear(), lastGear);
        EXPECT_LE(drivetrain.Rpm(), tuning.maxRpm * 1.02f);
        lastGear = drivetrain.Gear();
    }
    EXPECT_GE(lastGear, 5);
    demand.roadSpeed = 3.0f;
    demand.leftSpin = demand.rightSpin = 3.0f / demand.wheelRadius;
    for (int i = 0; i < 200; ++i) drivetrain.Update(tuning, demand, 0.02f);
    EXPECT_EQ(drivetrain.Gear(), 1);
    demand.roadSpeed = 20.0f; // an upshift is due: no drive for the shift time
    demand.leftSpin = demand.rightSpin = 20.0f / demand.wheelRadius;
    Drivetrain::Output out = drivetrain.Update(tuning, demand, 0.02f);
    EXPECT_TRUE(drivetrain.Shifting());
    EXPECT_EQ(out.leftTorque + out.rightTorque, 0.0f);
}

// On a light throttle the gearbox shifts up early, yet never into a gear that would
// shift straight back down; floored, it revs each gear out.
TEST(VehicleDrivetrain, ALightThrottleShiftsUpEarlyAndNeverHunts) {
    VehicleTuning tuning;
    auto upshiftSpeed = [&](float throttle) { // m/s at the first upshift, rising slowly
        Drivetrain drivetrain;
        Drivetrain::Demand demand;
        demand.accelerate = demand.pedal = throttle;
        for (float speed = 1.0f; speed < 40.0f; speed += 0.02f) {
            demand.roadSpeed = speed;
            demand.leftSpin = demand.rightSpin = speed / demand.wheelRadius;
            drivetrain.Update(tuning, demand, 0.02f);
            if (drivetrain.Gear() > 1) {
                for (int i = 0; i < 50; ++i) drivetrain.Update(tuning, demand, 0.02f); // held there
                EXPECT_EQ(drivetrain.Gear(), 2) << throttle;
                EXPECT_GT(drivetrain.Rpm(), tuning.downshiftRpm) << throttle;
                return speed;
            }
        }
        return 0.0f;
    };
    const float light = upshiftSpeed(0.3f), floored = upshiftSpeed(1.0f);
    EXPECT_GT(light, 0.0f);
    EXPECT_LT(light, floored * 0.9f);
    EXPECT_NEAR(floored * 3.2f * 3.7f / 0.34f * 60.0f / 6.2831853f, tuning.upshiftRpm, 20.0f); // rpm in first
}

TEST(VehicleDrivetrain, AClosedThrottleBrakesAtRevsButNeverPushesACarAtRest) {
    VehicleTuning tuning;
    Drivetrain drivetrain;
    Drivetrain::Demand demand; // throttle closed
    Drivetrain::Output atRest = drivetrain.Update(tuning, demand, 0.02f);
    EXPECT_EQ(atRest.leftTorque + atRest.rightTorque, 0.0f);
    demand.roadSpeed = 15.0f;
    demand.leftSpin = demand.rightSpin = 15.0f / demand.wheelRadius;
    Drivetrain::Output rolling = drivetrain.Update(tuning, demand, 0.02f);
    EXPECT_LT(rolling.leftTorque + rolling.rightTorque, 0.0f);
    demand.reverse = true;
    demand.accelerate = 1.0f;
    demand.roadSpeed = 0.0f;
    demand.leftSpin = demand.rightSpin = 0.0f;
    Drivetrain::Output backwards = drivetrain.Update(tuning, demand, 0.02f);
    EXPECT_EQ(drivetrain.Gear(), -1);
    EXPECT_LT(backwards.leftTorque + backwards.rightTorque, 0.0f);
}

// Flooring the pedal on the move: one gear down when the engine has room for it, never
// into first, and not again until the pedal comes up.
struct KickdownCase {
    const char* name;
    int startGear;        // the gear the car cruises in
    float speed;          // m/s
    int pressesOfThePedal;
    int expectGear;
};

void PrintTo(const KickdownCase& c, std::ostream* out) { *out << c.name; }

class VehicleKickdown : public ::testing::TestWithParam<KickdownCase> {};

TEST_P(VehicleKickdown, FlooringItDropsOneGearAtMostAndNeverIntoFirst) {
    const KickdownCase& c = GetParam();
    VehicleTuning tuning;
    Drivetrain drivetrain;
    Drivetrain::Demand demand;
    const float cruise = 0.9f; // heavy enough for the gearbox to hold each gear to upshiftRpm
    demand.accelerate = cruise;
    demand.roadSpeed = c.speed;
    demand.leftSpin = demand.rightSpin = c.speed / demand.wheelRadius;
    // Climb to the cruising gear, one speed at a time.
    for (float speed = 1.0f; drivetrain.Gear() < c.startGear && speed < 60.0f; speed += 0.05f) {
        demand.roadSpeed = speed;
        demand.leftSpin = demand.rightSpin = speed / demand.wheelRadius;
        drivetrain.Update(tuning, demand, 0.02f);
    }
    demand.roadSpeed = c.speed;
    demand.leftSpin = demand.rightSpin = c.speed / demand.wheelRadius;
    for (int i = 0; i < 20; ++i) drivetrain.Update(tuning, demand, 0.02f);
    ASSERT_EQ(drivetrain.Gear(), c.startGear);
    for (int press = 0; press < c.pressesOfThePedal; ++press) {
        demand.accelerate = 1.0f;
        demand.kickdown = true;
        for (int i = 0; i < 100; ++i) drivetrain.Update(tuning, demand, 0.02f); // held floored for 2 s
        demand.accelerate = cruise;
        demand.kickdown = false;
        drivetrain.Update(tuning, demand, 0.02f);
    }
    EXPECT_EQ(drivetrain.Gear(), c.expectGear);
}

// The default gearing turns a m/s of road speed into about 330 rpm in first, 220 in second,
// 160 in third and 125 in fourth; a kick-down may bring the engine to 5440 rpm.
INSTANTIATE_TEST_SUITE_P(
    Gears, VehicleKickdown,
    ::testing::Values(KickdownCase{"ThirdDropsToSecond", 3, 22.0f, 1, 2},
                      KickdownCase{"HeldFloorDropsOnlyOnce", 4, 24.5f, 1, 3},
                      KickdownCase{"EachPressDropsOneMore", 4, 24.5f, 2, 2},
                      KickdownCase{"SecondNeverDropsToFirst", 2, 15.0f, 1, 2},
                      KickdownCase{"NoRoomStaysInGear", 3, 32.0f, 1, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A part throttle gives a share of the power, so its torque falls as the revs rise and a
// spinning wheel finds a speed; full throttle is the curve, and more throttle never gives less.
TEST(VehicleDrivetrain, APartThrottleGivesAShareOfThePowerNotOfTheTorque) {
    VehicleTuning tuning;
    const float peak = Drivetrain::PeakPower(tuning.torqueCurve);
    float sampled = 0.0f;
    for (float rpm = tuning.idleRpm; rpm <= tuning.maxRpm; rpm += 1.0f)
        sampled = std::max(sampled, Drivetrain::TorqueAt(tuning.torqueCurve, rpm) * rpm * 6.2831853f / 60.0f);
    EXPECT_NEAR(peak, sampled, sampled * 1e-3f);
    for (float rpm : {1500.0f, 4000.0f, 6500.0f})
        EXPECT_FLOAT_EQ(Drivetrain::EngineTorque(tuning, rpm, 1.0f), Drivetrain::TorqueAt(tuning.torqueCurve, rpm));
    EXPECT_EQ(Drivetrain::EngineTorque(tuning, 4000.0f, 0.0f), 0.0f);
    float last = 0.0f;
    for (float throttle : {0.2f, 0.4f, 0.6f, 0.8f, 1.0f}) {
        float torque = Drivetrain::EngineTorque(tuning, 5000.0f, throttle);
        EXPECT_GE(torque, last) << throttle;
        EXPECT_LE(torque, Drivetrain::TorqueAt(tuning.torqueCurve, 5000.0f)) << throttle;
        last = torque;
    }
    // Half throttle: full torque low down, then constant power, the torque halving as the revs double.
    const float half = std::pow(0.5f, tuning.throttleProgression) * peak;
    EXPECT_FLOAT_EQ(Drivetrain::EngineTorque(tuning, tuning.idleRpm, 0.5f), Drivetrain::TorqueAt(tuning.torqueCurve, tuning.idleRpm));
    EXPECT_NEAR(Drivetrain::EngineTorque(tuning, 6000.0f, 0.5f) * 6000.0f * 6.2831853f / 60.0f, half, half * 1e-3f);
    EXPECT_NEAR(Drivetrain::EngineTorque(tuning, 3000.0f, 0.5f), 2.0f * Drivetrain::EngineTorque(tuning, 6000.0f, 0.5f), 1.0f);
}

struct SteerCase {
    const char* name;
    DriftAssist assist;
    float steer, speedKmh, slip, expectLow, expectHigh; // degrees of front-wheel angle expected
};

void PrintTo(const SteerCase& c, std::ostream* out) { *out << c.name; }

class VehicleSteering : public ::testing::TestWithParam<SteerCase> {};

TEST_P(VehicleSteering, FrontWheelAngleFollowsTheRules) {
    const SteerCase& c = GetParam();
    VehicleTuning tuning;
    float angle = VehicleAssists::SteerAngle(tuning, tuning.Assist(c.assist), c.steer, c.speedKmh, c.slip, c.slip);
    EXPECT_GE(angle, c.expectLow);
    EXPECT_LE(angle, c.expectHigh);
}

// Defaults: 36° at rest narrowing to 9° at 150 km/h (19° at 60 km/h). High: in a slide the
// wheels follow 45 % of the front's travel angle centred, 60 % countering, plus the
// steering into the turn. Off: the wheels go where they are steered, and countering may
// use the whole 48° lock.
constexpr DriftAssist kHigh = DriftAssist::High, kOff = DriftAssist::Off;
INSTANTIATE_TEST_SUITE_P(
    Rules, VehicleSteering,
    ::testing::Values(SteerCase{"FullLockAtRest", kHigh, 1.0f, 0.0f, 0.0f, 35.9f, 36.1f},
                      SteerCase{"NarrowAtSpeed", kHigh, 1.0f, 150.0f, 0.0f, 8.9f, 9.1f},
                      SteerCase{"LeftIsNegative", kHigh, -1.0f, 60.0f, 0.0f, -22.0f, -18.0f},
                      SteerCase{"SlideCentredFollowsTravel", kHigh, 0.0f, 60.0f, -40.0f, -18.1f, -17.9f},
                      SteerCase{"SlideCounteredFollowsMore", kHigh, -1.0f, 60.0f, -40.0f, -24.1f, -23.9f},
                      SteerCase{"SlideIntoTurnsIn", kHigh, 1.0f, 60.0f, -40.0f, 0.7f, 1.2f},
                      SteerCase{"TravelBeyondTheLockCountsAsTheLock", kHigh, -1.0f, 60.0f, -80.0f, -28.9f, -28.7f},
                      SteerCase{"OffCentredStaysStraight", kOff, 0.0f, 60.0f, -40.0f, -0.1f, 0.1f},
                      SteerCase{"OffCounteringUsesTheWholeLock", kOff, -1.0f, 60.0f, -40.0f, -48.1f, -47.9f},
                      SteerCase{"OffIntoTheTurnKeepsTheSpeedsRange", kOff, 1.0f, 60.0f, -40.0f, 18.5f, 19.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VehicleSteering, KeysAreSmoothedReturningFasterThanTheyTurn) {
    VehicleTuning tuning;
    float steer = 0.0f;
    for (int i = 0; i < 5; ++i) steer = VehicleAssists::SmoothSteer(tuning, steer, 1.0f, 0.02f);
    EXPECT_NEAR(steer, 5 * 0.02f * tuning.steerRate, 1e-5f);
    float back = VehicleAssists::SmoothSteer(tuning, steer, 0.0f, 0.02f);
    EXPECT_NEAR(steer - back, 0.02f * tuning.steerReturnRate, 1e-5f);
}

TEST(VehicleDriftPhases, AFlickOnPowerIsHeldAndLettingGoEndsIt) {
    VehicleTuning tuning;
    using P = DriftPhase;
    EXPECT_EQ(VehicleAssists::NextPhase(tuning, P::Grip, 0.0f, 0.0f, 1.0f, 0.0f, 15.0f), P::Entry);
    EXPECT_EQ(VehicleAssists::NextPhase(tuning, P::Entry, 0.2f, 1.0f, 0.0f, -25.0f, 15.0f), P::Held);
    EXPECT_EQ(VehicleAssists::NextPhase(tuning, P::Entry, 0.2f, 1.0f, 0.0f, -10.0f, 15.0f), P::Entry);
    EXPECT_EQ(VehicleAssists::NextPhase(tuning, P::Entry, 2.0f, 1.0f, 0.0f, -10.0f, 15.0f), P::Grip);
    EXPECT_EQ(VehicleAssists::NextPhase(tuning, P::Held, 0.0f, 0.1f, 0.0f, -35.0f, 15.0f), P::Grip);
    EXPECT_EQ(VehicleAssists::NextPhase(tuning, P::Grip, 0.0f, 1.0f, 0.0f, -20.0f, 15.0f), P::Grip);
    EXPECT_EQ(VehicleAssists::NextPhase(tuning, P::Grip, 0.0f, 1.0f, 0.0f, -35.0f, 15.0f), P::Held);
}

// The yaw assist damps how fast the slide swings and guards the spin limit; it never
// turns the car toward an angle of its own, and at Off it does nothing.
TEST(VehicleDriftPhases, TheYawAssistDampsTheSwingAndGuardsTheSpinButHoldsNoAngle) {
    VehicleTuning tuning;
    using P = DriftPhase;
    const AssistStrengths& high = tuning.Assist(DriftAssist::High);
    const AssistStrengths& off = tuning.Assist(DriftAssist::Off);
    for (float slip : {-20.0f, -40.0f, -60.0f}) EXPECT_EQ(VehicleAssists::YawAssist(tuning, high, P::Held, slip, 0.0f, 15.0f), 0.0f);
    // The slip angle growing to the left (turning right too fast): the car is turned left... and back.
    EXPECT_LT(VehicleAssists::YawAssist(tuning, high, P::Held, -40.0f, -30.0f, 15.0f), 0.0f);
    EXPECT_GT(VehicleAssists::YawAssist(tuning, high, P::Held, -40.0f, 30.0f, 15.0f), 0.0f);
    EXPECT_LT(VehicleAssists::YawAssist(tuning, high, P::Entry, -85.0f, 0.0f, 15.0f), 0.0f); // past the spin limit
    EXPECT_GT(VehicleAssists::YawAssist(tuning, high, P::Grip, 3.0f, 20.0f, 15.0f), 0.0f);   // damped in grip too
    EXPECT_EQ(VehicleAssists::YawAssist(tuning, off, P::Held, -85.0f, -30.0f, 15.0f), 0.0f);
    EXPECT_EQ(VehicleAssists::YawAssist(tuning, high, P::Held, -40.0f, -30.0f, 2.0f), 0.0f); // too slow to matter
}

// The yaw damping in grip leaves alone the rotation the driver steers for (the car
// turning in on a lift or a trail of brake) as far as the level says, and damps the rest.
struct AskedCase {
    const char* name;
    DriftAssist assist;
    float slip, slipRate, steer;
    bool damped;
};

void PrintTo(const AskedCase& c, std::ostream* out) { *out << c.name; }

class VehicleAskedRotation : public ::testing::TestWithParam<AskedCase> {};

TEST_P(VehicleAskedRotation, GripDampingSparesWhatTheSteeringAsksFor) {
    const AskedCase& c = GetParam();
    VehicleTuning tuning;
    float yaw = VehicleAssists::YawAssist(tuning, tuning.Assist(c.assist), DriftPhase::Grip, c.slip, c.slipRate, 15.0f, c.steer);
    if (c.damped) {
        EXPECT_GT(yaw * c.slipRate, 0.0f); // against the change
    } else {
        EXPECT_EQ(yaw, 0.0f);
    }
}

// Turning right: the slip angle falls (negative rate) as the car rotates into the turn.
constexpr DriftAssist kLow = DriftAssist::Low;
INSTANTIATE_TEST_SUITE_P(
    Levels, VehicleAskedRotation,
    ::testing::Values(AskedCase{"LowSparesTurningIn", kLow, -4.0f, -20.0f, 0.4f, false},
                      AskedCase{"LowDampsTurningAgainstTheSteering", kLow, 4.0f, 20.0f, 0.4f, true},
                      AskedCase{"LowDampsTurningInWithTheWheelCentred", kLow, -4.0f, -20.0f, 0.0f, true},
                      AskedCase{"LowDampsABigSlide", kLow, -40.0f, -20.0f, 0.4f, true},
                      AskedCase{"HighDampsTurningIn", kHigh, -4.0f, -20.0f, 0.4f, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vornask::test
