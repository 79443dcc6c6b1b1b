#pragma once
// BoxCollider: a box centred on `center`.
#include "platform/physics/Collider.h"

namespace vornask {

class BoxCollider final : public Collider {
    VORNASK_COMPONENT(BoxCollider, isTrigger, center, size)
public:
    glm::vec3 size{1.0f}; // metres, full edge lengths along the local axes

    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& boxSize, const glm::vec3& boxCenter = glm::vec3(0.0f)) : size(boxSize) {
        center = boxCenter;
    }
    ColliderShape Shape() const override { return ColliderShape::Box; }
};

} // namespace vornask
