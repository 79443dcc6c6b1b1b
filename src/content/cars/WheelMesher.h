#pragma once
// WheelMesher: a wheel's tyre and its rim, centred on the wheel centre with the axle
// along X and the outer face toward +X (a wheel on the car's left is turned about Y).
// Close detail is for the garage and anything within a few metres; far detail, for the
// same wheel seen from the chase camera or farther, turns in fewer segments (the outline
// then strays under about half a pixel from the close one's on a 720-line picture) and
// makes the spokes plain boxes. Both have the same size.
#include "platform/render/MeshData.h"

namespace vornask {

enum class WheelDetail { Close, Far };

class WheelMesher {
public:
    // A tyre of `radius` metres and `width` metres, its bead at `rimRadius`.
    static MeshData Tyre(float radius, float width, float rimRadius, WheelDetail detail = WheelDetail::Close);
    // A dished rim with `spokes` spokes and a hub cap.
    static MeshData Rim(float rimRadius, float width, int spokes, WheelDetail detail = WheelDetail::Close);
    // A brake disc behind the spokes.
    static MeshData Brake(float rimRadius, float width, WheelDetail detail = WheelDetail::Close);
    // Segments round the axle of the tyre, the rim's dish and the brake disc.
    static int RoundSegments(WheelDetail detail);
};

} // namespace vornask
