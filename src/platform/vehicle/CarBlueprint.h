#pragma once
// CarBlueprint: the parameters of a car: body, wheels, suspension, tyres and drivetrain
// tuning. CarBuilder makes a car from one; the line-up sets each car's body and applies
// its HandlingSheet. TestCar() is the reference coupé (1200 kg, rear-wheel drive, the
// default HandlingSheet on the default body).
#include <string>

#include <glm/vec3.hpp>

#include "platform/physics/WheelFrictionCurve.h"
#include "platform/vehicle/HandlingSheet.h"
#include "platform/vehicle/VehicleTuning.h"

namespace vornask {

struct CarBlueprint {
    std::string name = "TestCar";
    std::string tag = "Player";
    float mass = 1200.0f;                             // kg
    glm::vec3 bodySize{1.8f, 0.55f, 4.3f};            // metres, the lower body box (centred on the car's origin)
    glm::vec3 cabinSize{1.5f, 0.45f, 2.1f};           // metres, the cabin box on top (zero: none)
    float cabinOffset = -0.2f;                        // metres of the cabin behind the centre
    glm::vec3 centreOfMass{0.0f, -0.2f, 0.05f};       // metres, the COM marker in the car's frame
    float wheelbase = 2.6f;                           // metres between the axles
    float frontTrack = 1.56f;                         // metres between the front wheel centres
    float rearTrack = 1.56f;
    float mountHeight = -0.05f;                       // metres: wheel centres at full compression, car frame
    float wheelRadius = 0.34f;
    float wheelMass = 20.0f;
    float suspensionDistance = 0.14f;                 // metres
    float spring = 38000.0f;                          // N/m, front
    float rearSpringShare = 1.0f;                     // rear spring = spring × this
    float damper = 3000.0f;                           // N·s/m
    float staticCompression = 0.0f;                   // metres each spring sits compressed at rest; the
                                                      // preload carries the rest of the weight (0: no preload)
    float forceAppPointDistance = 0.15f;              // metres above the contact where tyre forces act
    float loadSensitivity = 0.0f;                     // the tyres' grip lost per share of load above their rest load
    float rollingResistance = 0.012f;                 // rolling resistance coefficient (× load)
    WheelFrictionCurve frontForward = WheelFrictionCurve::Forward();
    WheelFrictionCurve frontSideways = WheelFrictionCurve::Sideways();
    WheelFrictionCurve rearForward = WheelFrictionCurve::Forward();
    WheelFrictionCurve rearSideways = WheelFrictionCurve::Sideways();
    float driveSlipWeight = 1.0f;                     // the tyres' WheelCollider::driveSlipWeight
    float maxspeed = 200.0f;                          // km/h
    VehicleTuning tuning;

    static CarBlueprint TestCar();

    // Works a car's drivetrain, springs, tyres and brakes out from its handling (see
    // HandlingSheet); the body and wheel geometry must be set first.
    void Apply(const HandlingSheet& sheet);

    // The weight (N) on one front or one rear wheel at rest, from the mass and where the
    // centre of mass sits between the axles.
    float WheelLoad(bool front) const;
    // Gearing and air drag for `maxspeed` reached in the top gear: the final drive puts the
    // top gear at `topGearRpm` there, and the drag coefficient is what the engine's power
    // at that speed can just push through, less the tyres' rolling resistance. Below the
    // top speed the car keeps accelerating, ever less (the drag taper).
    void SizeForTopSpeed(float topGearRpm);
};

} // namespace vornask