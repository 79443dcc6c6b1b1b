#pragma once
// CarMeshSet: the meshes of one car of the line-up: the intact body by material, the
// wrecked body (dented paint, glass and trim) and the wheel (tyre, rim, brake disc), the
// wheel twice: in close detail and in far detail for eyes beyond wheelDetailDistance.
// Built from the car's design off the main thread; immutable afterwards and shared.
#include <memory>

#include "content/cars/CarDesign.h"
#include "platform/render/Mesh.h"

namespace vornask {

struct CarMeshSet {
    struct Body {
        std::shared_ptr<Mesh> paint, glass, trim, chrome, headLamp, tailLamp, reverseLamp, plate, interior;
    };
    Body intact;
    Body damaged; // lamps and plates as the intact ones, dented where they sit on the body
    std::shared_ptr<Mesh> tyre, rim, brake;
    std::shared_ptr<Mesh> farTyre, farRim, farBrake;
    // Metres from the eye to a wheel's nearest point beyond which the far wheel is drawn:
    // the chase camera sees every wheel beyond it (the garage keeps its car's close wheels).
    static constexpr float wheelDetailDistance = 4.5f;

    static CarMeshSet Build(const CarDesign& design, float wheelCentreY, std::uint32_t dentSeed);
};

} // namespace vornask
