#pragma once
// Collider: a shape on an object. Under a Rigidbody (on the same object or an ancestor)
// it is part of that body's shape; otherwise it is static. A trigger (isTrigger) does not
// push anything: it calls OnTriggerEnter on its own object and on the entering body's
// object once when a body's shape starts to overlap it (exact overlap from the narrow
// phase). Shape fields may change at any time; the world rebuilds the shape at the next
// fixed step. The object's lossy scale scales the shape.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsLink.h"

namespace vornask {

struct ColliderRecord;
class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};  // metres, the shape's centre in the object's local frame
    float friction = 0.6f;   // contact friction coefficient
    float bounciness = 0.0f; // 0..1, restitution

    ~Collider() override;

    void OnEnable() override;
    void OnDisable() override;

    virtual ColliderShape Shape() const = 0;

    // The body this collider is part of (null: static), as of the last fixed step or query.
    Rigidbody* AttachedRigidbody() const;

protected:
    Collider() = default;
    Collider(const Collider&) = default;

private:
    friend class PhysicsWorld;
    PhysicsLink<ColliderRecord> mLink;
};

} // namespace vornask
