#pragma once
// VehicleTuning: the settings of a car's engine, gearbox, differential, brakes, steering,
// driving assists, nitro and aerodynamics. Plain data, kept apart from the controller's
// running state; CarBlueprint carries one per car of the line-up.
#include <vector>

#include <glm/vec2.hpp>

namespace vornask {

struct VehicleTuning {
    // Engine: torque against engine speed, (rpm, N·m) points in rising rpm.
    std::vector<glm::vec2> torqueCurve{{1000, 300}, {2500, 370}, {4500, 420}, {6000, 400}, {7200, 330}};
    float idleRpm = 1000.0f;
    float maxRpm = 7200.0f;           // the limiter cuts the throttle above this
    float engineInertia = 0.15f;      // kg·m², felt by the driven wheels through the gears
    float engineBrakeTorque = 70.0f;  // N·m at maxRpm with the throttle closed

    // Automatic gearbox. Shifts are decided on road speed, so wheelspin does not upshift.
    std::vector<float> gearRatios{3.2f, 2.1f, 1.55f, 1.2f, 0.97f, 0.8f};
    float reverseRatio = 3.1f;
    float finalDrive = 3.7f;
    float upshiftRpm = 6400.0f;
    float downshiftRpm = 3000.0f;
    float shiftTime = 0.15f;          // seconds without drive during a shift
    float drivetrainEfficiency = 0.9f;

    // Rear limited-slip differential: torque moves from the faster wheel to the slower.
    float lsdStiffness = 50.0f;       // N·m per rad/s of wheel speed difference
    float lsdPreload = 120.0f;        // N·m it can always move
    float lsdLock = 0.6f;             // plus this share of the input torque

    // Brakes (N·m per wheel at full input).
    float brakeTorque = 2200.0f;      // front
    float rearBrakeShare = 0.6f;      // rear foot brake = front × this
    float handbrakeTorque = 4500.0f;  // rear, locks the wheels
    float absSlip = -0.25f;           // foot brake eases off a wheel slipping more than this
    float coastBrakeTorque = 160.0f;  // per wheel while the driver has no control
    float tractionSlip = 0.1f;        // outside a drift, drive eases off past this wheel slip (0 = off)...
    float tractionBand = 0.12f;       // ...and is down to its least this much slip further on

    // Steering, narrowing with speed.
    float steerAngleLowSpeed = 36.0f;   // degrees at a standstill
    float steerAngleHighSpeed = 9.0f;   // degrees at highSpeedSteerSpeed and above
    float highSpeedSteerSpeed = 150.0f; // km/h
    float steerLock = 48.0f;            // degrees, the most the front wheels ever turn
    float steerRate = 4.0f;             // input units per second toward a held direction
    float steerReturnRate = 7.0f;       // input units per second back toward centre

    // Assists that make a drift holdable with keys or touch.
    float counterSteerAssist = 0.6f;    // share of their travel angle the front wheels follow, centred
    float counterSteerMax = 0.9f;       // the share with the steering fully countered
    float yawAssist = 1.0f;             // strength of the drift-angle hold (0 = off)
    float driftHoldAngle = 18.0f;       // degrees a powered slide must pass after a handbrake entry to be held
    float driftCatchAngle = 28.0f;      // degrees a powered slide must pass to be held without one
    float driftEntryWindow = 1.2f;      // seconds after the handbrake in which a drift may start
    float driftAngleTarget = 44.0f;     // degrees held on throttle with the steering centred
    float driftAngleRange = 12.0f;      // degrees added steering into the turn (half this removed countering)
    float maxDriftAngle = 72.0f;        // degrees: beyond this the assist fights a spin
    float yawAssistFrequency = 6.0f;    // rad/s of the angle hold
    float maxYawAssist = 8.0f;          // rad/s², the most the assist turns the car
    float stabilityAssist = 0.6f;       // outside a drift: share of the hold's strength that keeps the car straight
    float driftThrust = 1.0f;           // m/s² along the travel while drifting on full throttle

    // Nitro (NoS 0..100).
    float nitroTorqueBoost = 0.6f;      // extra share of engine torque while burning
    float nitroDrain = 25.0f;           // per second while burning
    float nitroRefill = 4.0f;           // per second otherwise
    float nitroSpeedBonus = 0.1f;       // share above maxspeed allowed while burning

    // Air.
    float dragCoefficient = 0.36f;      // N per (m/s)²
    float downforceCoefficient = 0.9f;  // N per (m/s)²
};

} // namespace vornask
