#pragma once
// Internal to platform/physics: what the world keeps for each registered component,
// Bullet objects included. The world owns every record; components point at theirs
// through a PhysicsLink. Game code never includes this header.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Ref.h"

namespace vornask {

class Collider;
class Joint;
class Rigidbody;
class WheelCollider;
struct BodyRecord;
struct JointRecord;

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// What a Bullet collision object's user index says its user pointer is.
enum EntryKind : int { kEntryBody = 1, kEntryCollider = 2 };

// The parameters a collider's shape was built from; a change means a rebuild.
struct ShapeKey {
    int shape = -1;
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    glm::vec3 scale{1.0f};
    const void* mesh = nullptr;
    bool convex = false;
    bool operator==(const ShapeKey&) const = default;
};

struct ColliderRecord {
    Collider* component = nullptr;
    std::size_t index = 0;              // in the world's list
    BodyRecord* body = nullptr;         // the body it belongs to, null: static
    bool resolved = false;              // body lookup done since the last topology change
    bool trigger = false;               // as registered (a change re-registers)
    ShapeKey key;
    std::unique_ptr<btCollisionShape> shape;       // what Bullet collides (scaled)
    std::unique_ptr<btCollisionShape> innerShape;  // a shape the scaled one wraps
    std::unique_ptr<btCollisionObject> object;     // static solids and all triggers
    bool objectInWorld = false;
    glm::mat4 placedFrom{0.0f};         // static and trigger: the world matrix last placed from
    btTransform inBody = btTransform::getIdentity(); // solid under a body: pose in the body object's frame
    int childIndex = -1;                // solid under a body: index in the body's compound
};

struct WheelRecord {
    WheelCollider* component = nullptr;
    std::size_t index = 0;
    BodyRecord* body = nullptr;
    bool resolved = false;
    glm::vec3 mountInBody{0.0f};        // metres, in the body object's frame
};

struct BodyRecord {
    Rigidbody* component = nullptr;
    std::size_t index = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    bool rebuild = true;                // colliders changed: rebuild the compound
    std::vector<ColliderRecord*> solids;   // attached solid colliders
    std::vector<ColliderRecord*> children; // the solids with a shape, in compound order
    std::vector<ColliderRecord*> triggers;
    std::vector<WheelRecord*> wheels;
    std::vector<JointRecord*> joints;   // joints acting on this body, from either side

    // Settings as applied to Bullet.
    float mass = -1.0f;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    bool useGravity = true;
    bool kinematic = false;
    glm::vec3 com{0.0f};                // metres, object frame
    glm::vec3 inertiaScale{1.0f};
    glm::bvec3 freeze{false};

    Pose previous;                      // object pose at the step before the last
    Pose current;                       // object pose at the last step
    Pose written;                       // the Transform's pose as the world last left it
    glm::vec3 velocityBefore{0.0f};     // m/s and rad/s at the start of the last step,
    glm::vec3 spinBefore{0.0f};         // for the relative velocity of contacts it began
    bool posed = false;
    int depth = 0;                      // ancestors of the body's object: poses are written parents first
    // A jointed body's motion, smoothed over about half a second (m/s, rad/s), which picks
    // its sleeping thresholds (JointSet).
    float calmSpeed = 0.0f, calmSpin = 0.0f;
    int sleepMode = 0;                  // the thresholds set: 0 Bullet's own, 1 moving, 2 settling
    std::uint64_t smoothedAt = 0;       // JointSet's step count when last smoothed
};

// The placement of a joint's frame in each body object's frame (unscaled metres), and
// the settings it was taken with. Angles count from this rest pose.
struct JointRest {
    Ref<Rigidbody> own, connected;      // the bodies it was taken with
    Pose inOwn, inConnected;
    glm::vec3 anchor{0.0f}, axis{0.0f}, secondAxis{0.0f};
    bool taken = false;
};

struct JointRecord {
    Joint* component = nullptr;
    std::size_t index = 0;              // in the world's list
    BodyRecord* own = nullptr;          // the body on the joint's object
    BodyRecord* connected = nullptr;
    const Rigidbody* wanted = nullptr;  // connectedBody as last resolved
    bool resolved = false;              // body lookup done since the last topology change
    bool checked = false;               // the setup was checked (and any fault logged) once
    JointRest rest;
    std::unique_ptr<btTypedConstraint> constraint;
    bool inWorld = false;
    bool collide = false;               // enableCollision as the constraint was added
    glm::vec4 limits{0.0f};             // radians, as applied (meaning depends on the kind)
    glm::vec3 comOwn{0.0f}, comConnected{0.0f}; // centres of mass the Bullet frames were set for
    float twistOffset = 0.0f;           // radians, the turn that centres an uneven twist range
};

} // namespace vornask
