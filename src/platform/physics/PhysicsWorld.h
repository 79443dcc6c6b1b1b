#pragma once
// PhysicsWorld: the one Bullet world of an Engine, taking part in the frame as a system.
// Each fixed step (0.02 s of game time, after FixedUpdate) it
//   1. takes in what changed in the scene: bodies, colliders and wheels that were enabled
//      or disabled, settings, moved kinematic bodies and static colliders, teleports;
//   2. runs the wheels (suspension rays, tyre forces);
//   3. steps Bullet once;
//   4. writes body poses into the Transforms (keeping the previous pose for drawing);
//   5. delivers OnTriggerEnter and OnCollisionEnter for contacts that began.
// Joints (HingeJoint, CharacterJoint) are brought in line with their bodies in step 1,
// after the bodies; see Joint.h for when a joint acts.
// Components find (or make) the world with PhysicsWorld::Of(engine). Bullet types never
// appear in this header.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/DrawPoses.h"
#include "platform/core/EngineSystem.h"
#include "platform/physics/RaycastHit.h"

namespace vornask {

class Collider;
class Engine;
class GameObject;
class Joint;
class Rigidbody;
class WheelCollider;

class PhysicsWorld final : public EngineSystem, public DrawPoses {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;

    // The engine's world, added to its systems on first use.
    static PhysicsWorld& Of(Engine& engine);
    static PhysicsWorld* Find(const Engine& engine);

    void OnFixedStep(Engine& engine, float step) override;
    // One fixed step of `step` seconds (what OnFixedStep runs).
    void Step(float step);

    glm::vec3 Gravity() const; // m/s²
    void SetGravity(const glm::vec3& gravity);

    // Line and ray casts against every collider, nearest hit first. The scene's latest
    // changes are taken in first, so a collider added this frame is found.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 const QueryFilter& filter = {});
    bool Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, const QueryFilter& filter = {});
    bool Linecast(const glm::vec3& start, const glm::vec3& end, const QueryFilter& filter = {});

    // Drawing. The fraction of a fixed step the frame has advanced past the last step
    // (0..1), and an object's world matrix with the pose of the body it rides on moved to
    // the interpolated pose.
    float InterpolationAlpha() const;
    glm::mat4 RenderMatrix(const GameObject& object) const;
    glm::mat4 DrawMatrix(const GameObject& object) const override;

    // Counters (tests, benchmarks).
    std::size_t BodyCount() const;
    std::size_t ColliderCount() const;
    std::size_t WheelCount() const;
    std::size_t JointCount() const;       // registered (enabled and active)
    std::size_t ActingJointCount() const; // holding their bodies, as of the last step
    std::uint64_t StepCount() const;

    // Registration, called by the components' OnEnable/OnDisable.
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(WheelCollider& wheel);
    void Remove(WheelCollider& wheel);
    void Add(Joint& joint);
    void Remove(Joint& joint);

private:
    struct Impl; // the Bullet world and the records of every registered component
    void DropDestroyed();

    Engine& mEngine;
    std::unique_ptr<Impl> mImpl;
};

} // namespace vornask
