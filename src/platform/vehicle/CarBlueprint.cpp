#include "platform/vehicle/CarBlueprint.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Units.h"
#include "platform/vehicle/Drivetrain.h"

namespace vornask {
namespace {

constexpr float kGravity = 9.81f;                       // m/s²
constexpr float kWheelDampingRate = 0.25f;              // N·m·s, WheelCollider's spin damping
constexpr float kReferenceMass = 1200.0f;               // kg: the reference brakes and wheels suit this
constexpr float kTopSpeedRpm = 0.9f;                    // share of the redline at the top speed
constexpr float kUpshiftRpm = 0.94f;                    // shares of the redline where the gearbox shifts
constexpr float kDownshiftRpm = 0.42f;
constexpr float kTopGearRatio = 0.8f;
constexpr float kReverseShare = 0.7f;                   // reverse gear ratio / first gear ratio
constexpr float kForcePointHeight = 0.03f;              // metres above the contact where tyre forces act
constexpr float kDampingRatio = 0.7f;                   // of the springs' critical damping
constexpr float kEngineBraking = 0.17f;                 // closed-throttle torque at the redline / peak torque
constexpr float kMidEngineInertia = 2.5f;               // yaw inertia lost per share of weight moved behind the middle
constexpr float kLeastInertiaScale = 0.6f;

// The reference tyres: slip at the peak, grip there, slip where the slide's grip begins, that grip.
constexpr WheelFrictionCurve kForwardTyre{0.15f, 1.05f, 0.8f, 0.98f, 1.0f};
constexpr WheelFrictionCurve kFrontTyre{0.17f, 1.0f, 0.8f, 0.95f, 1.0f};
constexpr WheelFrictionCurve kRearTyre{0.17f, 1.0f, 0.8f, 0.9f, 1.0f};
constexpr float kLoadSensitivity = 0.15f;               // grip lost per share of load above a tyre's rest load

// The reference engine's torque against engine speed, both as shares of their peaks.
constexpr glm::vec2 kTorqueShape[] = {{0.14f, 0.71f}, {0.35f, 0.88f}, {0.62f, 1.0f}, {0.83f, 0.95f}, {1.0f, 0.79f}};

} // namespace

CarBlueprint CarBlueprint::TestCar() {
    CarBlueprint car;
    car.Apply(HandlingSheet{});
    return car;
}

void CarBlueprint::Apply(const HandlingSheet& sheet) {
    const float massShare = sheet.mass / kReferenceMass;
    mass = sheet.mass;
    centreOfMass = glm::vec3(0.0f, sheet.comHeight, (sheet.frontWeight - 0.5f) * wheelbase);
    maxspeed = sheet.maxspeed;
    // The body's box spreads the mass evenly over its length. A car whose weight sits behind
    // the middle carries its engine between the axles, with little in the overhangs, so it
    // turns about its centre more easily than the box.
    tuning.yawInertiaScale = std::max(1.0f - kMidEngineInertia * std::max(0.5f - sheet.frontWeight, 0.0f), kLeastInertiaScale);

    // Engine and gearbox.
    tuning.torqueCurve.clear();
    for (const glm::vec2& point : kTorqueShape) tuning.torqueCurve.emplace_back(point.x * sheet.redline, point.y * sheet.torque);
    tuning.maxRpm = sheet.redline;
    tuning.upshiftRpm = kUpshiftRpm * sheet.redline;
    tuning.downshiftRpm = kDownshiftRpm * sheet.redline;
    tuning.engineBrakeTorque = kEngineBraking * sheet.torque;
    tuning.shiftTime = sheet.shiftTime;
    const int gears = std::max(sheet.gears, 1);
    tuning.gearRatios.clear();
    for (int i = 0; i < gears; ++i)
        tuning.gearRatios.push_back(kTopGearRatio * std::pow(sheet.gearSpread, gears > 1 ? float(gears - 1 - i) / (gears - 1) : 0.0f));
    tuning.reverseRatio = kReverseShare * tuning.gearRatios.front();

    // Suspension: each spring sits restCompression down at rest, the preload carrying the rest.
    spring = sheet.spring;
    rearSpringShare = sheet.rearSpring;
    staticCompression = sheet.restCompression;
    damper = 2.0f * kDampingRatio * std::sqrt(sheet.spring * 0.25f * sheet.mass);
    wheelMass = 20.0f * std::sqrt(massShare);

    // Tyres; their forces act near the ground, so the weight moves as it would.
    forceAppPointDistance = kForcePointHeight;
    // Past their peak the curves fall off only a little: a spinning wheel's drive settles
    // with the throttle instead of running away, and a front axle steered past its peak
    // still grips.
    frontForward = rearForward = kForwardTyre;
    frontSideways = kFrontTyre;
    rearSideways = kRearTyre;
    for (WheelFrictionCurve* curve : {&frontForward, &frontSideways, &rearForward, &rearSideways})
        curve->stiffness = sheet.grip;
    rearSideways.stiffness *= sheet.rearGrip;
    loadSensitivity = kLoadSensitivity;

    // Brakes for the mass.
    tuning.brakeTorque = 2200.0f * massShare;
    tuning.handbrakeTorque = 4500.0f * massShare;

    SizeForTopSpeed(kTopSpeedRpm * sheet.redline);
}

float CarBlueprint::WheelLoad(bool front) const {
    // The centre of mass between the axles (at ±wheelbase/2) shares the weight out.
    float frontShare = std::clamp(centreOfMass.z / std::max(wheelbase, 0.1f) + 0.5f, 0.0f, 1.0f);
    return 0.5f * mass * kGravity * (front ? frontShare : 1.0f - frontShare);
}

void CarBlueprint::SizeForTopSpeed(float topGearRpm) {
    if (tuning.gearRatios.empty() || maxspeed <= 0.0f || topGearRpm <= 0.0f) return;
    const float speed = units::KmhToMs(maxspeed);
    const float wheelSpin = speed / wheelRadius; // rad/s
    const float top = tuning.gearRatios.back();
    tuning.finalDrive = topGearRpm * units::kRadPerSecondPerRpm / (wheelSpin * top);
    const float torque = Drivetrain::TorqueAt(tuning.torqueCurve, topGearRpm);
    const float push = torque * top * tuning.finalDrive * tuning.drivetrainEfficiency / wheelRadius; // N at the road
    const float load = mass * kGravity + tuning.downforceCoefficient * speed * speed;
    const float resistance = rollingResistance * load + 4.0f * kWheelDampingRate * wheelSpin / wheelRadius;
    tuning.dragCoefficient = std::max(push - resistance, 0.0f) / (speed * speed);
}

} // namespace vornask
