/*
 * Keeps its own Euler angles, read once in Start, and overwrites the object's rotation with them
 * every frame.
 */
#include "drive/Rotate.h"

#include "platform/core/Engine.h"

namespace vornask {
namespace {

constexpr float kDegreesPerSecond = 100.0f;

} // namespace

void Rotate::Start() { angle = GetTransform().EulerAngles(); }

void Rotate::Update() {
    angle.y += kDegreesPerSecond * GetEngine().GetTime().DeltaTime();
    GetTransform().SetEulerAngles(angle);
}

} // namespace vornask
