#pragma once
// Internal to platform/physics: builds a collider's Bullet shape from its fields and scale.
#include <glm/vec3.hpp>

#include "platform/physics/PhysicsRecords.h"

namespace vornask {

class Collider;

class ShapeFactory {
public:
    // The parameters the shape depends on. A mesh under a body collides as its hull.
    static ShapeKey KeyOf(const Collider& collider, const glm::vec3& lossyScale, bool underBody);
    // Replaces the record's shapes with ones built for `key`; false for an unusable mesh
    // (the record is then left without a shape).
    static bool Build(const Collider& collider, const ShapeKey& key, ColliderRecord& record);
};

} // namespace vornask
