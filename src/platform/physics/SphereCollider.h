#pragma once
// SphereCollider: a sphere centred on `center`; the largest scale axis scales it.
#include "platform/physics/Collider.h"

namespace vornask {

class SphereCollider final : public Collider {
    VORNASK_COMPONENT(SphereCollider, isTrigger, center, radius)
public:
    float radius = 0.5f; // metres

    SphereCollider() = default;
    explicit SphereCollider(float sphereRadius) : radius(sphereRadius) {}
    ColliderShape Shape() const override { return ColliderShape::Sphere; }
};

} // namespace vornask
