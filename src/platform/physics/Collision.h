#pragma once
// Collision: what OnCollisionEnter receives when two colliders start touching. Each side
// gets its own view: `collider`, `rigidbody` and `gameObject` describe the other side.
#include <vector>

#include <glm/vec3.hpp>

namespace vornask {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};  // metres, world
    glm::vec3 normal{0.0f}; // unit, world, pointing from the other side toward this one
    float separation = 0.0f; // metres; negative when the shapes overlap
};

struct Collision {
    Collider* collider = nullptr;      // the other side's collider
    Rigidbody* rigidbody = nullptr;    // the other side's body; null for a static collider
    GameObject* gameObject = nullptr;  // the other body's object, else the other collider's
    Collider* thisCollider = nullptr;  // this side's collider
    glm::vec3 relativeVelocity{0.0f};  // m/s: this side's velocity minus the other's, at the contact
    glm::vec3 impulse{0.0f};           // N·s on this side during the step the contact began
    std::vector<ContactPoint> contacts;
};

} // namespace vornask
