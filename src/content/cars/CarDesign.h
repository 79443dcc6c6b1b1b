#pragma once
// CarDesign: one car of the line-up: the template's name, its body, its paint, how it
// drives and what the garage knows of it. CarLoader reads one from its file in
// assets/cars, CarLineup holds the line-up, CarTemplateBuilder turns a design into a
// car template.
#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "content/cars/CarShape.h"
#include "platform/vehicle/HandlingSheet.h"

namespace vornask {

// How a car drives, in the terms its engineer would give (HandlingSheet).
using CarHandling = HandlingSheet;

struct CarGarageData {
    std::int32_t price = 0;         // cash
    std::int32_t health = 10;       // hits the car takes
    bool unlockedByDefault = false;
    bool purchaseWithShare = false; // hides the video purchase button
    bool customizeColor = true;
    float defaultSuspension = 0.14f; // metres
    float minCamber = -6.0f;         // degrees; the slider rests here while none is stored
    float maxCamber = 0.0f;          // degrees (negative leans the wheel tops in)
    std::int32_t videos = 0;         // rewarded videos that unlock the car instead of its price
};

struct CarDesign {
    std::string name;         // template name, "Car_<index>"
    std::string model;        // what the player reads ("Kestrel GT")
    CarShape shape;
    glm::vec4 paint{0.8f, 0.1f, 0.1f, 1.0f}; // sRGB
    float metallic = 0.4f;
    float glossiness = 0.75f;
    CarHandling handling;
    CarGarageData garage;
};

} // namespace vornask
