#pragma once
// CarBlueprint: the parameters of a car: body, wheels, suspension, tyres and drivetrain
// tuning. CarBuilder makes a car from one; the content team makes the line-up by
// varying them. TestCar() is the reference car (about 1200 kg, rear-wheel drive).
#include <string>

#include <glm/vec3.hpp>

#include "platform/physics/WheelFrictionCurve.h"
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
    float spring = 38000.0f;                          // N/m
    float damper = 3000.0f;                           // N·s/m
    float forceAppPointDistance = 0.15f;              // metres above the contact where tyre forces act
    WheelFrictionCurve frontForward = WheelFrictionCurve::Forward();
    WheelFrictionCurve frontSideways = WheelFrictionCurve::Sideways();
    WheelFrictionCurve rearForward = WheelFrictionCurve::Forward();
    WheelFrictionCurve rearSideways = WheelFrictionCurve::Sideways();
    float maxspeed = 200.0f;                          // km/h
    VehicleTuning tuning;

    static CarBlueprint TestCar();
};

} // namespace vornask
