#pragma once
// VehicleTuning: the settings of a car's engine, gearbox, differential, brakes, steering,
// driving assists (three levels), nitro and aerodynamics. Plain data, kept apart from the controller's
// running state; CarBlueprint carries one per car of the line-up.
#include <vector>

#include <glm/vec2.hpp>

namespace vornask {

// How much the car helps its driver: Off (nothing), Low (a little counter-steer and yaw
// damping, gentle traction control: the gamepad default) or High (keys and touch: drifts
// held with on/off keys).
enum class DriftAssist { Off = 0, Low = 1, High = 2 };

// What one assist level does. None of it sets a drift angle: the angle comes from the
// throttle, the steering and the car; the assists steer with the slide, damp its swing,
// may ease the throttle in (and at High open it further for a part pedal and push a held
// drift along at the speed it was caught at) and keep the wheels from spinning up past a point.
struct AssistStrengths {
    float counterSteer = 0.0f;    // share of their travel angle the front wheels follow in a slide, centred
    float counterSteerMax = 0.0f; // the share with the steering fully countered
    float catchSteer = 0.0f;      // the share (centred) while sliding outside a held drift: off the throttle
                                  // the wheels line up with the travel and the tail comes back
    float yawDamping = 0.0f;      // 1/s: yaw acceleration against the slip angle's rate of change, sliding
    float gripDamping = 0.0f;     // 1/s: the same outside a slide
    float askedRotation = 0.0f;   // share of gripDamping left off the rotation the steering asks for (0..1)
    float spinGuard = 0.0f;       // strength of the pull back past maxDriftAngle
    float tractionControl = 0.0f; // 1: traction control outside a drift at tractionSlip; 0.5: at twice it; 0: none
    float throttleRate = 0.0f;    // 1/s the throttle may rise at in a slide (0: as the driver gives it)
    float slideSlip = 0.0f;       // rear-wheel slip let through in a slide at full throttle (0: no limit)
    float driftThrust = 0.0f;     // m/s² along the travel while sliding on full throttle, up to the speed the
                                  // drift was caught at (it keeps a drift from dying of scrub, never speeds it up)
    float pedalMap = 1.0f;        // the throttle reaches the engine as pedal^this (below 1: a part pedal opens it further)
};

struct VehicleTuning {
    // Engine: torque against engine speed, (rpm, N·m) points in rising rpm.
    std::vector<glm::vec2> torqueCurve{{1000, 300}, {2500, 370}, {4500, 420}, {6000, 400}, {7200, 330}};
    float idleRpm = 1000.0f;
    float maxRpm = 7200.0f;           // the limiter cuts the throttle above this
    float engineInertia = 0.15f;      // kg·m², felt by the driven wheels through the gears
    float engineBrakeTorque = 70.0f;  // N·m at maxRpm with the throttle closed
    float throttleProgression = 2.0f; // a part throttle t gives t^this of the peak power at most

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

    // The drift phases (see VehicleAssists) and the spin limit the assists guard.
    float driftHoldAngle = 18.0f;       // degrees a powered slide must pass after a handbrake entry to be held
    float driftCatchAngle = 28.0f;      // degrees a powered slide must pass to be held without one
    float driftEntryWindow = 1.2f;      // seconds after the handbrake in which a drift may start
    float maxDriftAngle = 72.0f;        // degrees: beyond this a spin guard pulls the car back
    float maxYawAssist = 8.0f;          // rad/s², the most any assist turns the car
    float yawInertiaScale = 1.0f;       // the body's yaw inertia against a uniform box of its size and mass
                                        // (CarBlueprint::Apply: below 1 for a mid-engined car)

    // The driving-assist levels (VehicleController::assist picks one).
    AssistStrengths assistOff{};
    AssistStrengths assistLow{.counterSteer = 0.5f, .counterSteerMax = 1.0f, .catchSteer = 0.7f, .yawDamping = 3.0f, .gripDamping = 1.5f,
                              .askedRotation = 1.0f,
                              .spinGuard = 0.4f, .tractionControl = 0.5f};
    // High leaves the throttle as the keys give it in a slide (throttleRate 0): eased in, a
    // tap off and on again to trim the angle never reached the wheels.
    AssistStrengths assistHigh{.counterSteer = 0.45f, .counterSteerMax = 0.6f, .catchSteer = 0.95f, .yawDamping = 6.0f, .gripDamping = 4.0f,
                               .spinGuard = 1.0f, .tractionControl = 1.0f, .slideSlip = 1.0f,
                               .driftThrust = 4.0f, .pedalMap = 0.65f};
    const AssistStrengths& Assist(DriftAssist level) const {
        return level == DriftAssist::Off ? assistOff : level == DriftAssist::Low ? assistLow : assistHigh;
    }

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
