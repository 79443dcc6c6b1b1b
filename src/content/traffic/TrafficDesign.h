#pragma once
// TrafficDesign: one model of the traffic that fills a drive's streets: its body (a
// CarShape, built by the same body mesher as the line-up's cars, more coarsely), the
// paints its copies take in turn and how fast it drives. The table of models is
// TrafficDesign::Table(); every model is made once per run as a template per paint, and
// each traffic car is a copy of one of them.
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "content/cars/CarShape.h"

namespace vornask {

struct TrafficDesign {
    std::string model;  // "Hatchback", "Van", "Taxi", "Bus", "Lorry": templates are "<model>.<paint index>"
    CarShape shape;     // heights above the body's origin, as the line-up's cars
    std::vector<glm::vec4> paints; // sRGB
    float metallic = 0.3f;
    float glossiness = 0.6f;
    float speedShare = 1.0f; // times the track's traffic speed
    float mass = 1400.0f;    // kg, for the ragdolls and cones it pushes

    // Height of the body's origin above the road (metres): the wheels stand on the road.
    float OriginHeight() const { return shape.wheelRadius - WheelCentreY(); }
    // Wheel centres in the body's frame (metres): traffic rides at a fixed height.
    float WheelCentreY() const { return shape.sill + 0.1f; }

    static const std::vector<TrafficDesign>& Table();
};

} // namespace vornask
