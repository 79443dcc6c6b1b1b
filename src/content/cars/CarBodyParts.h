#pragma once
// CarBodyParts: a car body's geometry split by what it is made of, so each part draws
// with one material: the paint (the garage's BodyMaterial), the glass, the black trim
// (bumpers, grille, skirts), the chrome (pipes, hoops), the lamps (head, tail and the
// white reversing lamps beside the tail lamps), the number plates and the interior (the
// seats, dashboard and wheel seen through the glass).
#include "platform/render/MeshData.h"

namespace vornask {

struct CarBodyParts {
    MeshData paint;
    MeshData glass;
    MeshData trim;
    MeshData chrome;
    MeshData headLamp;
    MeshData tailLamp;
    MeshData reverseLamp;
    MeshData plate;
    MeshData interior;
};

} // namespace vornask
