/*
 * Moves by a share of the remaining gap each frame, so the approach slows as the gap closes.
 */
#include "drive/IsoCamera.h"

#include "platform/core/Engine.h"

namespace vornask {

void IsoCamera::Update() {
    GameObject* target = player.Get();
    if (!target) return;
    glm::vec3 followed = target->GetTransform().Position();
    glm::vec3 own = GetTransform().Position();
    // With the default divisor and factor, a gap of 2 gives 1, a speed of 10 units per second.
    movementX = (followed.x + offsetX - own.x) / maximumDistance;
    movementZ = (followed.z + offsetZ - own.z) / maximumDistance;
    float step = GetEngine().GetTime().DeltaTime();
    GetTransform().Translate(glm::vec3(movementX * playerVelocity * step, 0.0f, movementZ * playerVelocity * step),
                             true);
}

} // namespace vornask
