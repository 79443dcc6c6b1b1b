#pragma once
// IsoCamera: moves its object toward a point offset from `player`, in the horizontal
// plane only; it closes the gap at playerVelocity / maximumDistance times the gap per
// second.
#include "platform/core/Component.h"

namespace vornask {

class IsoCamera : public Component {
    VORNASK_COMPONENT(IsoCamera, player, offsetX, offsetZ, maximumDistance, playerVelocity)
public:
    Ref<GameObject> player;
    float offsetX = -5.0f;
    float offsetZ = 0.0f;
    float maximumDistance = 2.0f; // divisor of the follow speed
    float playerVelocity = 10.0f; // follow speed factor

    void Update() override;

private:
    float movementX = 0.0f;
    float movementZ = 0.0f;
};

} // namespace vornask
