/*
 * Re-aims the object each frame; with no main camera it keeps its last rotation.
 */
#include "drive/FacingLabel.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace vornask {

void UISpecsLookAt::Update() {
    Camera* camera = Camera::Main(GetEngine());
    if (!camera) return;
    GetTransform().LookAt(camera->GetTransform().Position());
}

} // namespace vornask
