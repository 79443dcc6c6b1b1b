#pragma once
// Internal to platform/physics: follows which pairs of collision objects touch, step by
// step, and reports the pairs that began touching. A pair that stops touching counts as
// ended only after a short grace, so a body scraping along a wall or jittering on a trigger's
// face does not report a new contact every step.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"

namespace vornask {

class Collider;
class Rigidbody;

class ContactTracker {
public:
    static constexpr float kTouchDistance = 0.005f; // metres: closer than this is touching
    static constexpr std::uint64_t kCollisionGrace = 5; // steps apart before a contact ends
    static constexpr std::uint64_t kTriggerGrace = 2;   // steps outside before an overlap ends

    struct TriggerEvent {
        Ref<Collider> trigger;
        Ref<Collider> other;     // the entering shape
        Ref<Rigidbody> otherBody; // its body (null when static)
    };
    struct CollisionEvent {
        Ref<Collider> colliderA, colliderB;
        Ref<Rigidbody> bodyA, bodyB;
        std::vector<ContactPoint> contacts; // normals from B toward A
        glm::vec3 relativeVelocity{0.0f};   // A minus B, m/s
        glm::vec3 impulseOnA{0.0f};         // N·s
    };

    // Reads the dispatcher's manifolds after a step and appends the pairs that began.
    void Gather(btDispatcher& dispatcher, std::uint64_t step, std::vector<TriggerEvent>& triggers,
                std::vector<CollisionEvent>& collisions);
    // Drops every pair that involves the object (its record is going away).
    void Forget(const btCollisionObject* object);
    void Clear() { mPairs.clear(); }

private:
    struct PairKey {
        const btCollisionObject* a;
        const btCollisionObject* b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        std::size_t operator()(const PairKey& k) const noexcept {
            auto x = reinterpret_cast<std::uintptr_t>(k.a), y = reinterpret_cast<std::uintptr_t>(k.b);
            return std::hash<std::uintptr_t>()(x * 31u + y);
        }
    };

    // True when the pair was not touching within its grace.
    bool Touch(const PairKey& key, std::uint64_t step, std::uint64_t grace);

    std::unordered_map<PairKey, std::uint64_t, PairHash> mPairs; // pair -> last step touching
};

} // namespace vornask
