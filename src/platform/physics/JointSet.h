#pragma once
// Internal to platform/physics: the world's joints and their Bullet constraints.
//
// A joint's constraint is in the Bullet world only while both of its bodies are (and one
// of them is dynamic). The world tells the set before a body leaves the Bullet world
// (BodyLeaving: the constraints go out first, since Bullet keeps pointers to both
// bodies) and before a body's record and Bullet body are freed (BodyGone: its constraints
// are freed). Sync, after the bodies are synced each fixed step, brings every joint in
// line with its bodies and settings.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsRecords.h"

namespace vornask {

class Joint;
class PhysicsWorld;

class JointSet {
public:
    // The body record of a component in this world, or null.
    using BodyLookup = std::function<BodyRecord*(const Rigidbody*)>;

    explicit JointSet(btDiscreteDynamicsWorld& world) : mWorld(world) {}
    ~JointSet();
    JointSet(const JointSet&) = delete;

    void Add(PhysicsWorld& owner, Joint& joint);
    void Remove(Joint& joint);
    // Every constraint out and freed, every joint unlinked (the world is going).
    void Clear();

    void BodyLeaving(BodyRecord& body);
    void BodyGone(BodyRecord& body);
    // A body was added or removed: every joint looks for its bodies again.
    void TopologyChanged() { mDirty = true; }

    void Sync(const BodyLookup& lookup);
    // After each Bullet step: follows how much jointed bodies still move, which sets how
    // readily they may fall asleep (see the .cpp).
    void Settle(float step);

    // Joints destroyed this frame, to be removed before the step.
    void CollectDestroyed(std::vector<Joint*>& gone) const;

    std::size_t Count() const { return mJoints.size(); }
    std::size_t ActingCount() const;

private:
    void Resolve(JointRecord& record, const BodyLookup& lookup);
    void Attach(JointRecord& record, BodyRecord* own, BodyRecord* connected);
    void Detach(JointRecord& record);
    void TakeOut(JointRecord& record);
    void FreeConstraint(JointRecord& record);
    void SyncOne(JointRecord& record);

    btDiscreteDynamicsWorld& mWorld;
    std::vector<std::unique_ptr<JointRecord>> mJoints;
    bool mDirty = false;
    std::uint64_t mSteps = 0;
};

} // namespace vornask
