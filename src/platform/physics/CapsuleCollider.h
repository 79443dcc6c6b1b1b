#pragma once
// CapsuleCollider: a capsule along one local axis, centred on `center`.
#include "platform/physics/Collider.h"

namespace vornask {

enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

class CapsuleCollider final : public Collider {
    VORNASK_COMPONENT(CapsuleCollider, isTrigger, center, radius, height, direction)
public:
    float radius = 0.5f;  // metres
    float height = 2.0f;  // metres, end to end including both caps
    CapsuleAxis direction = CapsuleAxis::Y;

    CapsuleCollider() = default;
    CapsuleCollider(float capsuleRadius, float capsuleHeight, CapsuleAxis axis = CapsuleAxis::Y)
        : radius(capsuleRadius), height(capsuleHeight), direction(axis) {}
    ColliderShape Shape() const override { return ColliderShape::Capsule; }
};

} // namespace vornask
