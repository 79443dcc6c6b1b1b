#pragma once
// WheelMesher: a wheel's tyre and its rim, centred on the wheel centre with the axle
// along X and the outer face toward +X (a wheel on the car's left is turned about Y).
#include "platform/render/MeshData.h"

namespace vornask {

class WheelMesher {
public:
    // A tyre of `radius` metres and `width` metres, its bead at `rimRadius`.
    static MeshData Tyre(float radius, float width, float rimRadius);
    // A dished rim with `spokes` spokes and a hub cap.
    static MeshData Rim(float rimRadius, float width, int spokes);
    // A brake disc behind the spokes.
    static MeshData Brake(float rimRadius, float width);
};

} // namespace vornask
