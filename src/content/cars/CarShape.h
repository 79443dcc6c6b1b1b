#pragma once
// CarShape: the parameters a car body is built from. The lower body is a loft whose top
// follows `topLine` (the hood, the waist and the rear deck seen from the side); the
// greenhouse (glass, with a painted roof) follows `roofLine`; wheel arches are cut
// around the wheels. Heights are metres above the car's origin (the physics body's
// centre); `u` runs from -1 at the tail to 1 at the nose.
#include <vector>

#include <glm/vec2.hpp>

namespace vornask {

enum class CarStyle { Coupe, Hatchback, Saloon, Estate, PickUp, Muscle, Roadster, Rally, GrandTourer, Supercar, Hypercar,
                      Van, Taxi, Bus, Lorry };

// Extra parts, combined as bits.
enum class CarFeature : unsigned {
    None = 0,
    LipSpoiler = 1u << 0,   // a small lip on the boot lid
    Wing = 1u << 1,         // a rear wing on two stands
    BonnetScoop = 1u << 2,
    RoofScoop = 1u << 3,
    RoofRails = 1u << 4,
    OpenBed = 1u << 5,      // a pick-up's load bed behind the cab
    RollHoops = 1u << 6,    // an open car: seats, screen frame and hoops instead of a roof
    SidePipes = 1u << 7,    // exhausts leaving under the doors
    MudFlaps = 1u << 8,
    RoundLamps = 1u << 9,   // round headlamps instead of strips
    CargoBox = 1u << 10,    // a load box from behind the cab to the tail (vans, lorries)
    RoofSign = 1u << 11,    // a lit sign on the roof (taxis)
};

constexpr CarFeature operator|(CarFeature a, CarFeature b) {
    return static_cast<CarFeature>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Has(CarFeature set, CarFeature feature) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(feature)) != 0;
}

struct CarShape {
    CarStyle style = CarStyle::Coupe;
    float length = 4.3f;       // metres, bumper to bumper
    float width = 1.8f;        // metres, body
    float wheelbase = 2.6f;    // metres between the axles
    float track = 1.56f;       // metres between the wheel centres
    float wheelRadius = 0.34f; // metres
    float tyreWidth = 0.24f;   // metres
    float rimShare = 0.68f;    // rim radius / wheel radius
    int spokes = 5;
    float sill = -0.24f;       // metres: the body's underside between the arches
    std::vector<glm::vec2> topLine;  // (u, height) of the lower body's top, tail to nose
    std::vector<glm::vec2> roofLine; // (u, height) of the greenhouse, rear base to windscreen base; empty: none
    float tumblehome = 0.8f;   // roof width as a share of the body width
    float noseTaper = 0.9f;    // body width share at the nose
    float tailTaper = 0.94f;   // and at the tail
    float rounding = 0.1f;     // metres, corner radius of the body's cross-section
    CarFeature features = CarFeature::None;
};

} // namespace vornask
