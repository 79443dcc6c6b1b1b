/*
 * Turns the contact manifolds Bullet holds into events for pairs that have just begun to touch.
 * Gather picks the manifolds with a close enough point, Touch decides from the step last seen
 * whether the contact is new, and Resolve maps Bullet's objects back to components. `mPairs`
 * carries the memory from one step to the next, so Gather has to see each step for lasting
 * contacts to stay quiet.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/Rigidbody.h"

namespace vornask {
namespace {

using bullet::ToGlm;

// One side of a manifold: the collider and body it stands for.
struct Side {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
    bool trigger = false;
};

// A body may hold several colliders, and the child index picks the one touched. With 3 children,
// index 2 gives the third, while -1 or 7 falls back to the first. An object of neither kind, or a
// body without children, leaves the collider null, and Gather drops the pair.
Side Resolve(const btCollisionObject* object, int childIndex) {
    Side side;
    if (object->getUserIndex() == kEntryBody) {
        auto* record = static_cast<BodyRecord*>(object->getUserPointer());
        side.body = record->component;
        if (!record->children.empty()) {
            std::size_t i = childIndex >= 0 && static_cast<std::size_t>(childIndex) < record->children.size()
                                ? static_cast<std::size_t>(childIndex)
                                : 0;
            side.collider = record->children[i]->component;
        }
    } else if (object->getUserIndex() == kEntryCollider) {
        auto* record = static_cast<ColliderRecord*>(object->getUserPointer());
        side.collider = record->component;
        side.body = record->body ? record->body->component : nullptr;
        side.trigger = record->trigger;
    }
    return side;
}

// The velocity a body had at a point when the step began (before contacts pushed it).
glm::vec3 PointVelocityBefore(const btCollisionObject* object, const btVector3& point) {
    const btRigidBody* body = btRigidBody::upcast(object);
    if (!body || object->getUserIndex() != kEntryBody) return glm::vec3(0.0f);
    auto* record = static_cast<const BodyRecord*>(object->getUserPointer());
    glm::vec3 arm = ToGlm(point - body->getCenterOfMassPosition());
    return record->velocityBefore + glm::cross(record->spinBefore, arm);
}

} // namespace

// A short gap does not start a new contact. With a grace of 2 and a pair last seen at step 10,
// step 12 continues it and step 13 begins it anew. Steps must not go backwards, as the unsigned
// difference would wrap.
bool ContactTracker::Touch(const PairKey& key, std::uint64_t step, std::uint64_t grace) {
    auto [it, inserted] = mPairs.try_emplace(key, step);
    bool began = inserted || step - it->second > grace;
    it->second = step;
    return began;
}

void ContactTracker::Gather(btDispatcher& dispatcher, std::uint64_t step, std::vector<TriggerEvent>& triggers,
                            std::vector<CollisionEvent>& collisions) {
    const int count = dispatcher.getNumManifolds();
    for (int m = 0; m < count; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* objectA = manifold->getBody0();
        const btCollisionObject* objectB = manifold->getBody1();
        if (objectA->getUserIndex() == 0 || objectB->getUserIndex() == 0) continue;
        bool triggerPair = (objectA->getCollisionFlags() | objectB->getCollisionFlags()) &
                           btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // A trigger needs real overlap, while solid shapes also count as touching across a gap of
        // up to kTouchDistance.
        float limit = triggerPair ? 0.0f : kTouchDistance;
        int first = -1;
        for (int i = 0; i < points && first < 0; ++i)
            if (manifold->getContactPoint(i).getDistance() <= limit) first = i;
        if (first < 0) continue;

        // Ordered by address, so the pair keeps one key even if Bullet swaps its two sides.
        PairKey key{std::min(objectA, objectB), std::max(objectA, objectB)};
        // Has to run for each touching pair, old or new, because it also refreshes the step that
        // keeps a lasting contact from being reported again.
        if (!Touch(key, step, triggerPair ? kTriggerGrace : kCollisionGrace)) continue;

        const btManifoldPoint& firstPoint = manifold->getContactPoint(first);
        Side a = Resolve(objectA, firstPoint.m_index0);
        Side b = Resolve(objectB, firstPoint.m_index1);
        if (!a.collider || !b.collider) continue;
        if (triggerPair) {
            if (a.trigger == b.trigger) continue; // trigger pairs need one solid shape
            const Side& trigger = a.trigger ? a : b;
            const Side& other = a.trigger ? b : a;
            triggers.push_back({trigger.collider, other.collider, other.body});
            continue;
        }
        CollisionEvent event{a.collider, b.collider, a.body, b.body, {}, {}, {}};
        for (int i = 0; i < points; ++i) {
            const btManifoldPoint& p = manifold->getContactPoint(i);
            if (p.getDistance() > kTouchDistance) continue;
            btVector3 onA = p.getPositionWorldOnA();
            event.contacts.push_back({ToGlm(p.getPositionWorldOnB()), ToGlm(p.m_normalWorldOnB), p.getDistance()});
            // The normal points from B toward A, so the sum is the push on A: impulses of 3 and 2
            // along (0,1,0) give (0,5,0).
            event.impulseOnA += ToGlm(p.m_normalWorldOnB) * p.getAppliedImpulse();
            if (event.contacts.size() == 1)
                event.relativeVelocity = PointVelocityBefore(objectA, onA) - PointVelocityBefore(objectB, onA);
        }
        collisions.push_back(std::move(event));
    }
    // Pairs past their grace are forgotten, so the table stays the size of what touches.
    for (auto it = mPairs.begin(); it != mPairs.end();) {
        // Older than the longer grace means Touch would call the pair new anyway, so erasing it
        // changes no answer.
        if (step - it->second > std::max(kCollisionGrace, kTriggerGrace)) it = mPairs.erase(it);
        else ++it;
    }
}

// Keys are raw addresses; a new object at a reused address could otherwise pass for the old one
// and lose its first event.
void ContactTracker::Forget(const btCollisionObject* object) {
    std::erase_if(mPairs, [object](const auto& entry) { return entry.first.a == object || entry.first.b == object; });
}

} // namespace vornask
