/*
 * Awake scales the copy to the car's own rim and then hides that rim, and OnDestroy brings it
 * back. Both find it by name through the parent, so a copy must already be on the mount when Awake
 * runs.
 */
#include "content/garage/FittedRim.h"

#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace vornask {

GameObject* FittedRim::OwnRim() const {
    Transform* mount = GetTransform().Parent();
    return mount ? mount->GetGameObject().FindChild(kOwnRim) : nullptr;
}

bool FittedRim::OtherFittedRim() const {
    Transform* mount = GetTransform().Parent();
    if (!mount) return false;
    GameObject& holder = mount->GetGameObject();
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
        GameObject& child = holder.Child(i);
        // Copies already marked destroyed do not count, or the car's rim would stay hidden.
        if (&child != &GetGameObject() && !child.IsDestroyed() && child.GetComponent<FittedRim>()) return true;
    }
    return false;
}

void FittedRim::Awake() {
    GameObject* own = OwnRim();
    if (!own) return;
    // The car's rim is built with its axle along X: its size across Y is the diameter.
    if (MeshRenderer* renderer = own->GetComponent<MeshRenderer>(); renderer && renderer->mesh) {
        // A rim 0.6 across and 0.22 wide, against the default design sizes, gives the scale 1,
        // 1.2, 1.2.
        glm::vec3 size = renderer->mesh->LocalBounds().max - renderer->mesh->LocalBounds().min;
        float radius = 0.5f * size.y, width = size.x;
        if (radius > 0.0f && width > 0.0f && designRadius > 0.0f && designWidth > 0.0f)
            GetTransform().SetLocalScale({width / designWidth, radius / designRadius, radius / designRadius});
    }
    own->SetActive(false);
}

void FittedRim::OnDestroy() {
    GameObject* own = OwnRim();
    // If a new copy is fitted before the old one goes, the car's rim stays hidden.
    if (own && !own->IsDestroyed() && !OtherFittedRim()) own->SetActive(true);
}

} // namespace vornask
