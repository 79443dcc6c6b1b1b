/*
 * Forwards pointer drags to the linked orbit, unless the main camera's listener forbids rotation.
 */
#include "content/garage/GarageDragArea.h"

#include "garage/OrbitListener.h"
#include "platform/render/Camera.h"

namespace vornask {

void GarageDragArea::OnDrag(float dx, float dy) {
    if (!orbit) return;
    Camera* camera = Camera::Main(GetEngine());
    OrbitListener* listener = camera ? camera->GetGameObject().GetComponent<OrbitListener>() : nullptr;
    // Without a main camera, or a listener on it, the drag still goes through.
    if (listener && !listener->CanRotate) return;
    orbit->OnDrag({dx, dy});
}

} // namespace vornask
