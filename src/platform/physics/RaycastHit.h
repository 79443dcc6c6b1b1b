#pragma once
// RaycastHit and QueryFilter: the answer to, and the options of, a line or ray cast.
#include <glm/vec3.hpp>

namespace vornask {

class Collider;
class Rigidbody;

struct RaycastHit {
    glm::vec3 point{0.0f};   // metres, world
    glm::vec3 normal{0.0f};  // unit, world, the surface normal at the hit
    float distance = 0.0f;   // metres from the cast's start
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // null for a static collider
};

struct QueryFilter {
    bool hitTriggers = false;           // trigger volumes are skipped unless set
    const Rigidbody* ignore = nullptr;  // a body whose colliders the cast passes through
};

} // namespace vornask
