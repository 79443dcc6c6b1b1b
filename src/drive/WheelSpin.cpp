/*
 * Turns the object by SpinSpeed times the frame's duration, so the frame rate does not matter.
 */
#include "drive/WheelSpin.h"

#include "platform/core/Engine.h"

namespace vornask {

void WheelSpin::Update() {
    GetTransform().Rotate(glm::vec3(SpinSpeed * GetEngine().GetTime().DeltaTime(), 0.0f, 0.0f), false);
}

} // namespace vornask
