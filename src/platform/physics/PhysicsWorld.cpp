// The physics world: Bullet setup, registration, the scene-to-world sync, the step, event
// delivery, queries and drawing poses.
//
// Index
//   setup ................................. Impl, PhysicsWorld(), ~PhysicsWorld(), Of, Find
//   registration .......................... Add, Remove (bodies, colliders, wheels, joints), DropDestroyed
//   topology .............................. Resolve: which body each collider and wheel is part of
//   scene to world ........................ Sync, SyncCollider, RebuildBody, ApplySettings,
//                                           MoveCenterOfMass, SyncBodyPose
//   the step .............................. Step, WritePoses (parents first), Deliver
//   queries ............................... Raycast, Linecast
//   drawing ............................... InterpolationAlpha, RenderMatrix
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Joint.h"
#include "platform/physics/JointSet.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/RayCaster.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeFactory.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelSimulation.h"

namespace vornask {
namespace {

using bullet::ToBt;
using bullet::ToGlm;

// Broadphase groups: static shapes meet only moving bodies, triggers meet bodies of any
// kind, kinematic bodies do not collide with static shapes. Ray casts use the default group.
constexpr int kGroupDynamic = btBroadphaseProxy::DefaultFilter;
// Bullet pairs two objects only when each one's group is in the other's mask, so a change to one
// mask usually needs its mirror changed too. Static and kinematic shapes never pair because
// neither mask names the other's group. All four masks contain the default group, and dropping it
// from one would hide those objects from ray casts.
constexpr int kGroupStatic = btBroadphaseProxy::StaticFilter;
constexpr int kGroupKinematic = btBroadphaseProxy::KinematicFilter;
constexpr int kGroupTrigger = btBroadphaseProxy::SensorTrigger;
constexpr int kMaskDynamic = btBroadphaseProxy::AllFilter;
constexpr int kMaskStatic = kGroupDynamic;
constexpr int kMaskKinematic = kGroupDynamic | kGroupTrigger;
constexpr int kMaskTrigger = kGroupDynamic | kGroupKinematic;

constexpr float kTeleportDistance = 1e-4f; // metres: a Transform moved further was moved by game code
constexpr float kTeleportAngle = 1e-6f;    // 1 - |dot| of the rotations

// The pose of `object`'s frame in `ancestor`'s frame (scale folded into the position), from
// the local poses in between: exact however the pair moves in the world.
Pose PoseInAncestor(const GameObject& object, const GameObject& ancestor, const glm::vec3& point) {
    glm::vec3 position = point;
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    const GameObject* o = &object;
    // Climbs from the object to the ancestor, so `ancestor` must be the object itself or lie above
    // it. FindBody gives such a pair by looking only upwards.
    for (; o && o != &ancestor; o = o->Parent()) {
        const Transform& t = o->GetTransform();
        // Scale, then rotation, then translation takes the point one frame up. With no rotation, a
        // point at 0.5 on x in an object at local x = 1 with scale 2 lands at 1 + 2 * 0.5 = 2 in
        // the parent.
        position = t.LocalPosition() + t.LocalRotation() * (t.LocalScale() * position);
        rotation = t.LocalRotation() * rotation;
    }
    // A Bullet body's frame has no scale, so the ancestor's own scale is multiplied into the
    // offset here. With an ancestor scale of 3, an offset of 2 becomes 6 metres.
    return {ancestor.GetTransform().LossyScale() * position, glm::normalize(rotation)};
}

// A tighter test than SamePose, about 0.01 mm, used to decide whether a compound child has moved.
// It absorbs rounding that would otherwise rebuild the body on every sync.
bool NearlySame(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           1.0f - std::abs(a.getRotation().dot(b.getRotation())) < 1e-7f;
}

// The dot product is taken without its sign because q and -q are the same rotation. For a small
// turn, 1 - |dot| is about angle² / 8, so the limit of 1e-6 is a turn of roughly 0.0028 radians,
// or 0.16 degrees.
bool SamePose(const glm::vec3& p, const glm::quat& r, const Pose& pose) {
    return glm::length(p - pose.position) < kTeleportDistance &&
           1.0f - std::abs(glm::dot(r, pose.rotation)) < kTeleportAngle;
}

Pose ReadPose(const Transform& t) { return {t.Position(), t.Rotation()}; }

// Bullet's damping is the fraction of velocity lost per second; ours is an exponential rate.
float DampingFraction(float rate) { return std::clamp(1.0f - std::exp(-std::max(rate, 0.0f)), 0.0f, 1.0f); }

// Removes a record in constant time by moving the last one into its place, so list order is not
// kept. Removing index 1 of 4 puts the old record 3 at index 1 and updates its `index`, which must
// match its position for the next removal. The record is freed here, so nothing may use it
// afterwards.
template <class R> void SwapErase(std::vector<std::unique_ptr<R>>& list, R* record) {
    std::size_t i = record->index;
    if (i + 1 != list.size()) {
        std::swap(list[i], list.back());
        list[i]->index = i;
    }
    list.pop_back();
}

// What a query's ray may hit: no triggers unless asked, nothing of the ignored body.
bool QueryMayHit(const btCollisionObject& object, const QueryFilter& filter) {
    if (object.getUserIndex() == 0) return false;
    // This flag marks triggers, and also bodies without colliders, which RebuildBody gives it so
    // that their placeholder sphere stops neither bodies nor ordinary queries.
    if (!filter.hitTriggers && (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    if (!filter.ignore) return true;
    if (object.getUserIndex() == kEntryBody)
        return static_cast<const BodyRecord*>(object.getUserPointer())->component != filter.ignore;
    auto* record = static_cast<const ColliderRecord*>(object.getUserPointer());
    // A collider with an object of its own may still belong to a body, as triggers do, and is then
    // ignored along with that body. One without a body can't match the ignored one.
    return !record->body || record->body->component != filter.ignore;
}

} // namespace

// ---------------------------------------------------------------- setup

struct PhysicsWorld::Impl {
    // Members are built in this order and destroyed in reverse. The world keeps pointers to the
    // four objects before it, so it must stay declared after them, and the joint set and records
    // after the world.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btSphereShape emptyShape{0.05f}; // the shape of a body without colliders (it collides with nothing)
    PhysicsWorld* self = nullptr;

    // Records are held by pointer so that their addresses survive growth and reordering of the
    // lists. Bullet's user pointers, the components' links and the records' pointers to one
    // another all rely on that.
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<WheelRecord>> wheels;
    JointSet joints{world};
    // Raw pointers into `bodies`. Adding or removing a body must set writeOrderDirty so that the
    // list is refilled before WritePoses reads it again.
    std::vector<BodyRecord*> writeOrder; // bodies by depth in the hierarchy, parents first
    bool writeOrderDirty = true;
    bool topologyDirty = false; // something was added or removed: resolve before the next use
    bool unbuilt = false;       // some record has no Bullet object yet
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    ContactTracker contacts;
    std::uint64_t steps = 0;
    std::vector<ContactTracker::TriggerEvent> triggerEvents;
    std::vector<ContactTracker::CollisionEvent> collisionEvents;

    // topology
    BodyRecord* FindBody(const GameObject& object) const;
    void Resolve();
    void Detach(ColliderRecord& record);
    void Attach(ColliderRecord& record, BodyRecord* body);
    void DetachWheel(WheelRecord& wheel);

    // scene to world
    void Sync(float step);
    void SyncCollider(ColliderRecord& record);
    void PlaceOwnObject(ColliderRecord& record, bool shapeChanged);
    void SyncWheelMount(WheelRecord& wheel);
    void RebuildBody(BodyRecord& body);
    void ApplySettings(BodyRecord& body);
    void MoveCenterOfMass(BodyRecord& body, const glm::vec3& com);
    void SetMassProps(BodyRecord& body);
    void SyncBodyPose(BodyRecord& body, float step);
    void AddBodyToWorld(BodyRecord& body);
    void RemoveBodyFromWorld(BodyRecord& body);
    void RemoveOwnObject(ColliderRecord& record);

    // the step
    void SortWriteOrder();
    void WritePoses();
    void Deliver();
};

PhysicsWorld::PhysicsWorld(Engine& engine) : mEngine(engine), mImpl(std::make_unique<Impl>()) {
    // FindBody and the joint lookup compare a component's link with this pointer, so that bodies
    // registered with another world are passed over.
    mImpl->self = this;
    mImpl->world.setGravity(ToBt(mImpl->gravity));
    // Static shapes sleep and are re-placed by hand when moved; only moving things need AABB updates.
    mImpl->world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive nothing here: unlink them, then take every object out of Bullet
    // before Bullet itself goes.
    Impl& m = *mImpl;
    m.joints.Clear(); // constraints first: they point at the bodies
    for (auto& b : m.bodies) {
        m.RemoveBodyFromWorld(*b);
        b->component->mLink.Clear();
    }
    for (auto& c : m.colliders) {
        m.RemoveOwnObject(*c);
        c->component->mLink.Clear();
    }
    for (auto& w : m.wheels) w->component->mLink.Clear();
    m.bodies.clear();
    m.colliders.clear();
    m.wheels.clear();
}

// Creates the world on first use and hands it to the engine as a system, so later calls return the
// same one. Find looks it up without creating it.
PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (PhysicsWorld* world = engine.GetSystem<PhysicsWorld>()) return *world;
    PhysicsWorld& world = engine.AddSystem(std::make_unique<PhysicsWorld>(engine));
    // The renderer draws bodies at their interpolated poses (the engine owns the world).
    engine.GetServices().Set<DrawPoses>(std::shared_ptr<DrawPoses>(std::shared_ptr<DrawPoses>(), &world));
    return world;
}

glm::mat4 PhysicsWorld::DrawMatrix(const GameObject& object) const { return RenderMatrix(object); }

PhysicsWorld* PhysicsWorld::Find(const Engine& engine) { return engine.GetSystem<PhysicsWorld>(); }

glm::vec3 PhysicsWorld::Gravity() const { return mImpl->gravity; }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    mImpl->gravity = gravity;
    mImpl->world.setGravity(ToBt(gravity));
    // Bullet's own setGravity passes the new value only to bodies that are awake. Setting it on
    // each body also reaches sleepers, which would otherwise wake up with the old gravity.
    for (auto& b : mImpl->bodies)
        if (b->body && b->useGravity) b->body->setGravity(ToBt(gravity));
}

std::size_t PhysicsWorld::BodyCount() const { return mImpl->bodies.size(); }
std::size_t PhysicsWorld::ColliderCount() const { return mImpl->colliders.size(); }
std::size_t PhysicsWorld::WheelCount() const { return mImpl->wheels.size(); }
std::size_t PhysicsWorld::JointCount() const { return mImpl->joints.Count(); }
std::size_t PhysicsWorld::ActingJointCount() const { return mImpl->joints.ActingCount(); }
std::uint64_t PhysicsWorld::StepCount() const { return mImpl->steps; }

// ---------------------------------------------------------------- registration

void PhysicsWorld::Add(Rigidbody& body) {
    // A component that is already linked is left alone, so adding it twice does not make a second
    // record.
    if (body.mLink.Linked()) return;
    auto record = std::make_unique<BodyRecord>();
    record->component = &body;
    record->index = mImpl->bodies.size();
    body.mLink.Set(this, record.get());
    mImpl->bodies.push_back(std::move(record));
    mImpl->topologyDirty = mImpl->unbuilt = mImpl->writeOrderDirty = true;
    mImpl->joints.TopologyChanged();
}

void PhysicsWorld::Remove(Rigidbody& body) {
    BodyRecord* record = body.mLink.Record();
    if (!record || body.mLink.World() != this) return;
    Impl& m = *mImpl;
    m.joints.BodyGone(*record); // before Bullet's body goes
    m.RemoveBodyFromWorld(*record);
    // Its colliders and wheels look for their body again (they may become static).
    for (ColliderRecord* c : record->solids) c->body = nullptr, c->resolved = false;
    for (ColliderRecord* c : record->triggers) c->body = nullptr, c->resolved = false;
    for (WheelRecord* w : record->wheels) w->body = nullptr, w->resolved = false;
    // The link is cleared before the next Resolve, so FindBody no longer stops at this component
    // even if it is still on its object.
    body.mLink.Clear();
    SwapErase(m.bodies, record);
    m.topologyDirty = m.writeOrderDirty = true;
    m.joints.TopologyChanged();
}

// The collider's kind is remembered at registration. Sync compares it with the component's flag to
// notice a later switch between solid and trigger.
void PhysicsWorld::Add(Collider& collider) {
    if (collider.mLink.Linked()) return;
    auto record = std::make_unique<ColliderRecord>();
    record->component = &collider;
    record->trigger = collider.isTrigger;
    record->index = mImpl->colliders.size();
    collider.mLink.Set(this, record.get());
    mImpl->colliders.push_back(std::move(record));
    mImpl->topologyDirty = mImpl->unbuilt = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderRecord* record = collider.mLink.Record();
    if (!record || collider.mLink.World() != this) return;
    mImpl->Detach(*record);
    collider.mLink.Clear();
    SwapErase(mImpl->colliders, record);
}

void PhysicsWorld::Add(WheelCollider& wheel) {
    if (wheel.mLink.Linked()) return;
    auto record = std::make_unique<WheelRecord>();
    record->component = &wheel;
    record->index = mImpl->wheels.size();
    wheel.mLink.Set(this, record.get());
    mImpl->wheels.push_back(std::move(record));
    mImpl->topologyDirty = true;
}

void PhysicsWorld::Remove(WheelCollider& wheel) {
    WheelRecord* record = wheel.mLink.Record();
    if (!record || wheel.mLink.World() != this) return;
    mImpl->DetachWheel(*record);
    wheel.mLink.Clear();
    SwapErase(mImpl->wheels, record);
}

void PhysicsWorld::Add(Joint& joint) { mImpl->joints.Add(*this, joint); }

void PhysicsWorld::Remove(Joint& joint) {
    if (joint.mLink.World() == this) mImpl->joints.Remove(joint);
}

void PhysicsWorld::DropDestroyed() {
    // Destroyed this frame: out of the world now, not at the end of the frame.
    std::vector<Component*> gone;
    for (auto& b : mImpl->bodies)
        if (b->component->IsDestroyed()) gone.push_back(b->component);
    for (auto& c : mImpl->colliders)
        if (c->component->IsDestroyed()) gone.push_back(c->component);
    for (auto& w : mImpl->wheels)
        if (w->component->IsDestroyed()) gone.push_back(w->component);
    std::vector<Joint*> joints;
    mImpl->joints.CollectDestroyed(joints);
    // Joints go before bodies, since a joint refers to the bodies it connects.
    for (Joint* joint : joints) Remove(*joint);
    for (Component* c : gone) {
        if (auto* body = dynamic_cast<Rigidbody*>(c)) Remove(*body);
        else if (auto* collider = dynamic_cast<Collider*>(c)) Remove(*collider);
        else if (auto* wheel = dynamic_cast<WheelCollider*>(c)) Remove(*wheel);
    }
}

// ---------------------------------------------------------------- topology

BodyRecord* PhysicsWorld::Impl::FindBody(const GameObject& object) const {
    // The search starts at the object itself and climbs, so the nearest registered body wins. A
    // collider on a hand below an arm belongs to the hand's body if it has one, otherwise to the
    // arm's.
    for (const GameObject* o = &object; o; o = o->Parent())
        if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->mLink.World() == self) return rb->mLink.Record();
    return nullptr;
}

// Undoes Attach. The stored trigger flag picks the list, so it must still hold the kind the
// collider was attached with. Losing a solid changes the body's compound and calls for a rebuild,
// while a trigger is a separate Bullet object and leaves the body's shape as it was.
void PhysicsWorld::Impl::Detach(ColliderRecord& record) {
    if (record.body) {
        auto& list = record.trigger ? record.body->triggers : record.body->solids;
        std::erase(list, &record);
        if (!record.trigger) record.body->rebuild = true;
        record.body = nullptr;
    }
    RemoveOwnObject(record);
    record.resolved = false;
}

void PhysicsWorld::Impl::Attach(ColliderRecord& record, BodyRecord* body) {
    record.body = body;
    // Resolved with a null body is a valid end state: a solid collider then stands as a static
    // shape of its own.
    record.resolved = true;
    if (!body) return;
    if (record.trigger) {
        body->triggers.push_back(&record);
    } else {
        body->solids.push_back(&record);
        body->rebuild = true;
    }
}

void PhysicsWorld::Impl::DetachWheel(WheelRecord& wheel) {
    if (wheel.body) std::erase(wheel.body->wheels, &wheel);
    wheel.body = nullptr;
    wheel.resolved = false;
}

void PhysicsWorld::Impl::Resolve() {
    for (auto& c : colliders) {
        BodyRecord* body = FindBody(c->component->GetGameObject());
        // Records whose owner is unchanged are skipped, so adding one object does not rebuild the
        // unrelated bodies in the scene.
        if (c->resolved && c->body == body) continue;
        // Detaching also drops the collider's own Bullet object. That matters because its flags
        // depend on whether it has a body and are set only when it enters the world.
        Detach(*c);
        Attach(*c, body);
        unbuilt = true;
    }
    for (auto& w : wheels) {
        BodyRecord* body = FindBody(w->component->GetGameObject());
        if (w->resolved && w->body == body) continue;
        DetachWheel(*w);
        w->body = body;
        w->resolved = true;
        if (body) {
            body->wheels.push_back(w.get());
            // Covers a body that already exists when the wheel is attached. For one built later,
            // AddBodyToWorld does the same once it sees the wheel in the list.
            if (body->body) body->body->setActivationState(DISABLE_DEACTIVATION); // a car never dozes off
        }
    }
    topologyDirty = false;
}

// ---------------------------------------------------------------- scene to world

void PhysicsWorld::Impl::RemoveOwnObject(ColliderRecord& record) {
    if (record.object && record.objectInWorld) {
        // The contact tracker is told while the object's address is still valid, before the object
        // leaves the world and is freed.
        contacts.Forget(record.object.get());
        world.removeCollisionObject(record.object.get());
    }
    record.objectInWorld = false;
    record.object.reset();
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyRecord& body) {
    joints.BodyLeaving(body); // Bullet's constraints must not outlast either body in the world
    if (body.body && body.inWorld) {
        contacts.Forget(body.body.get());
        world.removeRigidBody(body.body.get());
    }
    body.inWorld = false;
}

// A body's group and mask are fixed when it is added, so ApplySettings takes it out and adds it
// again when its kind changes.
void PhysicsWorld::Impl::AddBodyToWorld(BodyRecord& body) {
    if (body.kinematic) world.addRigidBody(body.body.get(), kGroupKinematic, kMaskKinematic);
    else world.addRigidBody(body.body.get(), kGroupDynamic, kMaskDynamic);
    body.inWorld = true;
    // Set after adding, because Bullet puts bodies flagged static to sleep as they are added, and
    // a mass of zero sets that flag on kinematic bodies.
    if (body.kinematic || !body.wheels.empty()) body.body->setActivationState(DISABLE_DEACTIVATION);
}

// Brings Bullet in line with the components. Colliders come before bodies because they raise the
// rebuild flags that the body loop acts on, and joints come last because the body loop has by then
// given every record a Bullet body. A step of 0 is used by queries, where no time passes.
void PhysicsWorld::Impl::Sync(float step) {
    // A collider that turned into a trigger (or back) registers anew.
    for (auto& c : colliders)
        if (c->component->isTrigger != c->trigger) {
            // Detach has to run before the stored flag changes, or it would search the wrong one
            // of the body's two lists.
            Detach(*c);
            c->trigger = c->component->isTrigger;
            topologyDirty = true;
        }
    if (topologyDirty) Resolve();
    for (auto& c : colliders) SyncCollider(*c);
    for (auto& w : wheels)
        if (w->body) SyncWheelMount(*w);
    for (auto& b : bodies) {
        if (b->rebuild || !b->body) RebuildBody(*b);
        else ApplySettings(*b);
        SyncBodyPose(*b, step);
    }
    // Gives the joint set a body's record, or null when there is no body or it is not registered
    // with this world.
    joints.Sync([this](const Rigidbody* rb) -> BodyRecord* {
        return rb && rb->mLink.World() == self ? rb->mLink.Record() : nullptr;
    });
    unbuilt = false;
}

void PhysicsWorld::Impl::SyncCollider(ColliderRecord& record) {
    const Collider& collider = *record.component;
    const Transform& t = collider.GetTransform();
    // The key stands for what the shape was built from, including the object's world scale and
    // whether it belongs to a body. The shape is built again only when the key differs.
    ShapeKey key = ShapeFactory::KeyOf(collider, t.LossyScale(), record.body != nullptr);
    bool shapeChanged = !record.shape || !(key == record.key);
    if (shapeChanged) {
        if (!ShapeFactory::Build(collider, key, record)) {
            // With no shape to use, a solid's body is rebuilt and a collider with its own object
            // leaves the world.
            if (record.body && !record.trigger) record.body->rebuild = true;
            RemoveOwnObject(record);
            return;
        }
    }
    if (record.body && !record.trigger) {
        // Part of a body's compound: its pose in the body object's frame.
        const GameObject& bodyObject = record.body->component->GetGameObject();
        btTransform inBody;
        if (&collider.GetGameObject() == &bodyObject) {
            // On the body's own object there is nothing to climb, so the scaled centre is the
            // whole offset and the rotation is identity.
            inBody = btTransform(btQuaternion::getIdentity(), ToBt(collider.center * t.LossyScale()));
        } else {
            Pose pose = PoseInAncestor(collider.GetGameObject(), bodyObject, collider.center);
            inBody = ToBt(pose.position, pose.rotation);
        }
        // The comparison is with the pose last built into the compound, not with the previous
        // sync's pose. Slow drift therefore adds up until it passes the tolerance and triggers a
        // rebuild.
        if (shapeChanged || !NearlySame(inBody, record.inBody)) {
            record.body->rebuild = true;
            record.inBody = inBody;
        }
        return;
    }
    PlaceOwnObject(record, shapeChanged);
}

// Handles colliders that are not part of a compound: triggers, and solids without a body. Each has
// its own collision object, which follows the Transform at every sync.
void PhysicsWorld::Impl::PlaceOwnObject(ColliderRecord& record, bool shapeChanged) {
    const Collider& collider = *record.component;
    const Transform& t = collider.GetTransform();
    // A new shape means a new object. Taking the old one out of the world also discards the pairs
    // and contacts Bullet cached for the previous shape.
    if (shapeChanged && record.objectInWorld) RemoveOwnObject(record);
    if (!record.object) {
        record.object = std::make_unique<btCollisionObject>();
        record.object->setUserPointer(&record);
        record.object->setUserIndex(kEntryCollider);
        // A zero matrix never equals a real placement, whose last element is 1, so a new object
        // always counts as moved and gets its transform before it enters the world.
        record.placedFrom = glm::mat4(0.0f);
    }
    btCollisionObject& object = *record.object;
    object.setCollisionShape(record.shape.get());
    object.setFriction(collider.friction);
    object.setRestitution(collider.bounciness);
    glm::mat4 placement = t.LocalToWorld();
    bool moved = placement != record.placedFrom;
    if (moved) {
        glm::vec3 position = t.TransformPoint(collider.center);
        object.setWorldTransform(ToBt(position, t.Rotation()));
        record.placedFrom = placement;
    }
    if (!record.objectInWorld) {
        if (record.trigger) {
            // A trigger on a body moves with it and is flagged kinematic, while one without a body
            // is flagged static.
            object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                     (record.body ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                  : btCollisionObject::CF_STATIC_OBJECT));
            object.setActivationState(DISABLE_DEACTIVATION); // a trigger keeps watching sleeping bodies
            world.addCollisionObject(&object, kGroupTrigger, kMaskTrigger);
        } else {
            object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            world.addCollisionObject(&object, kGroupStatic, kMaskStatic);
            // Bullet's AABB update skips sleeping objects when forced updates are off, so resting
            // static shapes cost nothing there.
            object.setActivationState(ISLAND_SLEEPING);
        }
        record.objectInWorld = true;
    } else if (moved) {
        // As the general update passes over sleeping statics, a moved one needs its box refreshed
        // here, or the broadphase would go on finding it at its old place. An object just added
        // above got its box on entry.
        world.updateSingleAabb(&object);
    }
}

void PhysicsWorld::Impl::SyncWheelMount(WheelRecord& wheel) {
    const WheelCollider& w = *wheel.component;
    // Only the position is kept. It is measured from the object's origin, not from the centre of
    // mass.
    wheel.mountInBody = PoseInAncestor(w.GetGameObject(), wheel.body->component->GetGameObject(), w.center).position;
}

// Makes a new compound from the body's solids and puts the body back into the world. The
// btRigidBody itself is kept after the first build, so its velocity carries over when a collider
// is added or changed.
void PhysicsWorld::Impl::RebuildBody(BodyRecord& body) {
    Rigidbody& rb = *body.component;
    body.rebuild = false;
    body.children.clear();
    // Colliders without a shape are left out, so `children` and the compound's children share the
    // same indices. Linecast relies on that to turn a child number into a collider.
    for (ColliderRecord* c : body.solids)
        if (c->shape) body.children.push_back(c);
    body.com = rb.centerOfMass;
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(body.children.size()));
    // Bullet puts a body's origin at its centre of mass, so each child moves by the opposite
    // offset. With the centre at y = -0.5, a collider at y = 1 becomes a child at y = 1.5.
    btTransform shift(btQuaternion::getIdentity(), ToBt(-body.com));
    for (std::size_t i = 0; i < body.children.size(); ++i) {
        body.children[i]->childIndex = static_cast<int>(i);
        compound->addChildShape(shift * body.children[i]->inBody, body.children[i]->shape.get());
    }
    btCollisionShape* shape = body.children.empty() ? static_cast<btCollisionShape*>(&emptyShape) : compound.get();

    bool fresh = !body.body;
    // The body leaves the world before its shape is swapped, so no cached pair or contact still
    // refers to the old compound.
    RemoveBodyFromWorld(body);
    if (fresh) {
        // The mass of 1 is a placeholder that ApplySettings replaces below. There is no motion
        // state, because poses are copied by SyncBodyPose and WritePoses.
        body.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, shape));
        body.body->setUserPointer(&body);
        body.body->setUserIndex(kEntryBody);
    } else {
        body.body->setCollisionShape(shape);
    }
    body.compound = std::move(compound); // the old compound goes only now that nothing uses it
    int flags = body.body->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (body.children.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.body->setCollisionFlags(flags);
    if (!body.children.empty()) {
        // Bullet keeps one friction and one restitution per body, so the first child's values
        // stand for the whole compound.
        body.body->setFriction(body.children.front()->component->friction);
        body.body->setRestitution(body.children.front()->component->bounciness);
    }
    body.mass = -1.0f; // forces ApplySettings to set every setting
    // Both this and `com` are brought up to date before ApplySettings runs, so it takes neither
    // its kind-change branch nor its centre-of-mass branch while the body is being built.
    body.kinematic = rb.isKinematic;
    ApplySettings(body);

    const Transform& t = rb.GetTransform();
    Pose pose = ReadPose(t);
    body.body->setWorldTransform(ToBt(pose.position + pose.rotation * body.com, pose.rotation));
    body.body->setInterpolationWorldTransform(body.body->getWorldTransform());
    // Only a first build takes the pending velocities and starts the drawing poses. A rebuild
    // leaves `current` alone, since SyncBodyPose still measures a kinematic body's move from it.
    if (fresh) {
        body.body->setLinearVelocity(ToBt(rb.mPendingVelocity));
        body.body->setAngularVelocity(ToBt(rb.mPendingAngularVelocity) * body.body->getAngularFactor());
        body.previous = body.current = pose;
    }
    // Records the Transform's pose as already applied, so SyncBodyPose does not take the build for
    // a move by game code.
    body.written = pose;
    body.posed = true;
    AddBodyToWorld(body);
}

void PhysicsWorld::Impl::ApplySettings(BodyRecord& body) {
    Rigidbody& rb = *body.component;
    btRigidBody& b = *body.body;
    // The second call finds both kinds equal and passes this branch, so the recursion is one level
    // deep. The mass of -1 makes that call set the mass and flags for the new kind.
    if (rb.isKinematic != body.kinematic) {
        bool wasIn = body.inWorld;
        RemoveBodyFromWorld(body);
        body.kinematic = rb.isKinematic;
        body.mass = -1.0f;
        // Forced, because a plain setActivationState cannot leave DISABLE_DEACTIVATION, and the
        // body would never sleep again after being kinematic.
        if (!body.kinematic) b.forceActivationState(body.wheels.empty() ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        ApplySettings(body);
        if (wasIn) AddBodyToWorld(body);
        return;
    }
    if (rb.mass != body.mass) {
        body.mass = rb.mass;
        int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
        if (body.kinematic) {
            b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            b.setMassProps(0.0f, btVector3(0, 0, 0));
        } else {
            b.setCollisionFlags(flags);
            body.inertiaScale = rb.inertiaScale;
            SetMassProps(body);
        }
        b.updateInertiaTensor();
    } else if (rb.inertiaScale != body.inertiaScale && !body.kinematic) {
        body.inertiaScale = rb.inertiaScale;
        SetMassProps(body);
        b.updateInertiaTensor();
    }
    if (rb.drag != body.drag || rb.angularDrag != body.angularDrag) {
        body.drag = rb.drag;
        body.angularDrag = rb.angularDrag;
        b.setDamping(DampingFraction(rb.drag), DampingFraction(rb.angularDrag));
    }
    if (rb.useGravity != body.useGravity || b.getGravity() != (rb.useGravity ? ToBt(gravity) : btVector3(0, 0, 0))) {
        body.useGravity = rb.useGravity;
        // The flag keeps Bullet from giving the body the world's gravity, which it would otherwise
        // do when the body is added or the world's gravity changes.
        b.setFlags(rb.useGravity ? b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(rb.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
    }
    glm::bvec3 freeze(rb.freezeRotationX, rb.freezeRotationY, rb.freezeRotationZ);
    if (freeze != body.freeze) {
        body.freeze = freeze;
        // A factor of 0 stops torques and impulses from turning the body about that axis, and 1
        // leaves the axis free. Freezing x and z alone gives (0, 1, 0).
        b.setAngularFactor(btVector3(freeze.x ? 0.0f : 1.0f, freeze.y ? 0.0f : 1.0f, freeze.z ? 0.0f : 1.0f));
    }
    if (rb.centerOfMass != body.com) MoveCenterOfMass(body, rb.centerOfMass);
}

// The mass and the colliders' box inertia, scaled about each local axis.
void PhysicsWorld::Impl::SetMassProps(BodyRecord& body) {
    btRigidBody& b = *body.body;
    // Bullet treats a mass of exactly zero as static, so zero or negative masses are raised to a
    // tiny positive one.
    float mass = std::max(body.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    // A body without colliders takes its inertia from the placeholder sphere: 0.4 * 10 * 0.05² =
    // 0.01 for a mass of 10.
    b.getCollisionShape()->calculateLocalInertia(mass, inertia);
    b.setMassProps(mass, inertia * ToBt(body.inertiaScale));
}

void PhysicsWorld::Impl::MoveCenterOfMass(BodyRecord& body, const glm::vec3& com) {
    btRigidBody& b = *body.body;
    const btTransform& t = b.getWorldTransform();
    glm::quat rotation = ToGlm(t.getRotation());
    // Worked out before `body.com` is overwritten, since it needs the old centre as well as the
    // new one.
    glm::vec3 offset = rotation * (com - body.com); // world shift of the centre of mass
    body.com = com;
    btTransform shift(btQuaternion::getIdentity(), ToBt(-com));
    // The children move against the shift so that the colliders stay put in the world. The `false`
    // puts off the bounds, which are recomputed once after the loop.
    for (ColliderRecord* c : body.children) body.compound->updateChildTransform(c->childIndex, shift * c->inBody, false);
    body.compound->recalculateLocalAabb();
    // The object stays where it is; the centre of mass moves inside it, carrying the
    // velocity the body has at its new place.
    btVector3 velocity = b.getLinearVelocity() + b.getAngularVelocity().cross(ToBt(offset));
    btTransform moved(t.getRotation(), t.getOrigin() + ToBt(offset));
    b.setWorldTransform(moved);
    b.setInterpolationWorldTransform(moved);
    b.setLinearVelocity(velocity);
    if (!body.kinematic) {
        // The inertia is taken about the centre of mass, and the compound's children have just
        // moved relative to it.
        SetMassProps(body);
        b.updateInertiaTensor();
    }
    if (body.inWorld) world.updateSingleAabb(&b);
}

void PhysicsWorld::Impl::SyncBodyPose(BodyRecord& body, float step) {
    btRigidBody& b = *body.body;
    const Transform& t = body.component->GetTransform();
    Pose pose = ReadPose(t);
    if (body.kinematic) {
        // The Transform leads; the body follows with the velocity of that move.
        if (step > 0.0f) {
            glm::vec3 velocity = (pose.position - body.current.position) / step;
            glm::quat turn = pose.rotation * glm::inverse(body.current.rotation);
            // q and -q are the same rotation, and the one with positive w is the shorter way
            // round. A turn of 350 degrees thus becomes 10 degrees about the opposite axis.
            if (turn.w < 0.0f) turn = -turn;
            glm::vec3 spin = glm::axis(turn) * glm::angle(turn) / step;
            // Rounding in a nearly zero turn can leave its angle undefined, and a NaN given to
            // Bullet would spread through the simulation. Such a turn counts as no spin.
            if (!std::isfinite(spin.x)) spin = glm::vec3(0.0f);
            b.setLinearVelocity(ToBt(velocity));
            b.setAngularVelocity(ToBt(spin));
            body.previous = body.current;
        }
        body.current = body.written = pose;
        btTransform target = ToBt(pose.position + pose.rotation * body.com, pose.rotation);
        if (!(target == b.getWorldTransform())) {
            b.setWorldTransform(target);
            b.setInterpolationWorldTransform(target);
            if (body.inWorld) world.updateSingleAabb(&b);
        }
        return;
    }
    // `written` is what the Transform read after this class last set it, so any larger difference
    // came from elsewhere. Without this early return, every step would count as a teleport and
    // wake sleeping bodies.
    if (SamePose(pose.position, pose.rotation, body.written)) return;
    // Game code moved the object: the body jumps there, keeping its velocity.
    btTransform target = ToBt(pose.position + pose.rotation * body.com, pose.rotation);
    b.setWorldTransform(target);
    b.setInterpolationWorldTransform(target);
    // A sleeping body would otherwise hang at its new place without falling.
    b.activate(true);
    // With previous and current equal, drawing shows the body at its new place at once and does
    // not sweep it across the gap.
    body.previous = body.current = body.written = pose;
    if (body.inWorld) world.updateSingleAabb(&b);
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::OnFixedStep(Engine&, float step) { Step(step); }

// Advances the scene by one fixed step. Components are copied into Bullet first, then the
// simulation runs, then the poses go back to the Transforms. Events are delivered last, when hooks
// can read the finished poses and the loops over the record lists are over.
void PhysicsWorld::Step(float step) {
    Impl& m = *mImpl;
    ++m.steps;
    DropDestroyed();
    m.Sync(step);
    for (auto& b : m.bodies) {
        // Saved after Sync has applied moves and settings, and before wheels, contacts and joints
        // change the velocities.
        b->velocityBefore = ToGlm(b->body->getLinearVelocity());
        b->spinBefore = ToGlm(b->body->getAngularVelocity());
    }
    for (auto& w : m.wheels)
        if (w->body && w->body->inWorld && w->component->IsActiveAndEnabled())
            WheelSimulation::Step(*w, m.world, step);
    // With zero substeps Bullet simulates exactly one step of the given length and neither stores
    // leftover time nor interpolates. The engine's fixed step does the pacing.
    m.world.stepSimulation(step, 0, step);
    m.joints.Settle(step);
    m.world.updateAabbs(); // queries and next step's wheel rays see the bodies where they now are
    // Wheels are posed after this, once the bodies' Transforms hold their new places.
    m.WritePoses();
    for (auto& w : m.wheels)
        if (w->body && w->body->body) WheelSimulation::Pose(*w, step);
    m.triggerEvents.clear();
    m.collisionEvents.clear();
    m.contacts.Gather(m.dispatcher, m.steps, m.triggerEvents, m.collisionEvents);
    m.Deliver();
}

void PhysicsWorld::Impl::SortWriteOrder() {
    if (writeOrderDirty) {
        writeOrder.clear();
        for (auto& b : bodies) writeOrder.push_back(b.get());
        writeOrderDirty = false;
    }
    // Depths change when game code re-parents an object, so they are read every step.
    bool sorted = true;
    // The loop doesn't stop at the first pair out of order, because the sort needs a fresh depth
    // for every body.
    for (std::size_t i = 0; i < writeOrder.size(); ++i) {
        int depth = 0;
        for (const GameObject* o = writeOrder[i]->component->GetGameObject().Parent(); o; o = o->Parent()) ++depth;
        writeOrder[i]->depth = depth;
        if (i > 0 && writeOrder[i - 1]->depth > depth) sorted = false;
    }
    if (!sorted)
        std::stable_sort(writeOrder.begin(), writeOrder.end(),
                         [](const BodyRecord* a, const BodyRecord* b) { return a->depth < b->depth; });
}

void PhysicsWorld::Impl::WritePoses() {
    // Poses are set in world terms, so a body whose object hangs below another body's
    // object (a ragdoll's limbs) is written after it: its parent's move would carry it off.
    SortWriteOrder();
    for (BodyRecord* b : writeOrder) {
        // A kinematic body takes its pose from the Transform, so writing back would reverse that
        // direction.
        if (!b->inWorld || b->kinematic) continue;
        const btTransform& t = b->body->getWorldTransform();
        glm::quat rotation = ToGlm(t.getRotation());
        // Bullet reports the centre of mass, so its rotated offset is taken off to find the
        // object's origin. With no rotation, a centre at y = 2 and a `com` of y = 0.5 put the
        // object at y = 1.5.
        glm::vec3 position = ToGlm(t.getOrigin()) - rotation * b->com;
        b->previous = b->current;
        Transform& transform = b->component->GetTransform();
        transform.SetPositionAndRotation(position, rotation);
        // Reads the pose back instead of keeping the one just set, because passing through the
        // parents' transforms can round it. SyncBodyPose would see a large enough difference as a
        // move by game code.
        b->current = b->written = ReadPose(transform);
    }
}

namespace {

bool CanReceive(const Component& c) { return !c.IsDestroyed() && c.IsActiveAndEnabled(); }

// Calls `hook` on every live, enabled component of the object, logging what escapes.
template <class F> void CallHooks(GameObject& object, F&& hook, const char* hookName) {
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    // Indexed, with the size read on each pass, because a hook may add components and so
    // invalidate an iterator. Components added this way are reached in the same loop.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        Component& c = *object.Components()[i];
        if (!CanReceive(c)) continue;
        // One hook that throws a std::exception does not keep the remaining components and events
        // from being served.
        try {
            hook(c);
        } catch (const std::exception& e) {
            Log::Error(c.TypeName(), ".", hookName, " on '", object.Name(), "' failed: ", e.what());
        }
    }
}

// The object of a collider and, when different, the object of its body.
void Receivers(Collider& collider, Rigidbody* body, GameObject*& first, GameObject*& second) {
    first = &collider.GetGameObject();
    // Null when the collider sits on the body's own object, so its components don't hear of the
    // same event twice.
    second = body && &body->GetGameObject() != first ? &body->GetGameObject() : nullptr;
}

} // namespace

void PhysicsWorld::Impl::Deliver() {
    for (auto& event : triggerEvents) {
        Collider* trigger = event.trigger.Get();
        Collider* other = event.other.Get();
        // Checked for each event, since a hook run for an earlier one may have destroyed either
        // collider.
        if (!trigger || !other || trigger->IsDestroyed() || other->IsDestroyed()) continue;
        GameObject *a1, *a2, *b1, *b2;
        Receivers(*trigger, trigger->AttachedRigidbody(), a1, a2);
        Receivers(*other, event.otherBody.Get(), b1, b2);
        auto enterWith = [](Collider& with) { return [&with](Component& c) { c.OnTriggerEnter(with); }; };
        for (GameObject* o : {a1, a2})
            if (o) CallHooks(*o, enterWith(*other), "OnTriggerEnter");
        for (GameObject* o : {b1, b2})
            if (o) CallHooks(*o, enterWith(*trigger), "OnTriggerEnter");
    }
    for (auto& event : collisionEvents) {
        Collider* a = event.colliderA.Get();
        Collider* b = event.colliderB.Get();
        if (!a || !b || a->IsDestroyed() || b->IsDestroyed()) continue;
        Rigidbody* bodyA = event.bodyA.Get();
        Rigidbody* bodyB = event.bodyB.Get();
        // Each side gets the collision from its own point of view, with the other's collider, body
        // and object first.
        Collision onA{b, bodyB, bodyB ? &bodyB->GetGameObject() : &b->GetGameObject(), a,
                      event.relativeVelocity, event.impulseOnA, event.contacts};
        // For B, the relative velocity and impulse change sign along with the contact normals. If
        // A sees (0, -3, 0), B sees (0, 3, 0). Both views are finished before the first hook runs.
        Collision onB{a, bodyA, bodyA ? &bodyA->GetGameObject() : &a->GetGameObject(), b,
                      -event.relativeVelocity, -event.impulseOnA, event.contacts};
        for (ContactPoint& p : onB.contacts) p.normal = -p.normal;
        GameObject *a1, *a2, *b1, *b2;
        Receivers(*a, bodyA, a1, a2);
        Receivers(*b, bodyB, b1, b2);
        for (GameObject* o : {a1, a2})
            if (o) CallHooks(*o, [&onA](Component& c) { c.OnCollisionEnter(onA); }, "OnCollisionEnter");
        for (GameObject* o : {b1, b2})
            if (o) CallHooks(*o, [&onB](Component& c) { c.OnCollisionEnter(onB); }, "OnCollisionEnter");
    }
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           const QueryFilter& filter) {
    float length = glm::length(direction);
    // A direction too short to normalise, or no distance to travel, counts as a miss and leaves
    // `hit` untouched.
    if (length < 1e-6f || maxDistance <= 0.0f) return false;
    // The direction's length doesn't matter: (0, 0, 2) with a distance of 5 ends 5 metres along z.
    return Linecast(origin, origin + direction / length * maxDistance, hit, filter);
}

bool PhysicsWorld::Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, const QueryFilter& filter) {
    Impl& m = *mImpl;
    // Lets a query find objects registered since the last step. When nothing was registered or
    // detached, the query sees the scene as last synced, without Transform moves made since.
    if (m.topologyDirty || m.unbuilt) m.Sync(0.0f);
    RayCaster::Hit ray;
    if (!RayCaster::Cast(m.world, ToBt(start), ToBt(end),
                         [&filter](const btCollisionObject& o) { return QueryMayHit(o, filter); }, ray))
        return false;
    const btCollisionObject* object = ray.object;
    hit = RaycastHit{};
    // The fraction runs from 0 at `start` to 1 at `end`, so 0.25 on a 10 metre segment is a hit at
    // 2.5 metres.
    hit.point = glm::mix(start, end, ray.fraction);
    hit.normal = glm::normalize(ToGlm(ray.normal));
    hit.distance = glm::length(end - start) * ray.fraction;
    if (object->getUserIndex() == kEntryBody) {
        auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
        hit.rigidbody = body->component;
        if (!body->children.empty()) {
            // The child number indexes `children` because RebuildBody fills both in the same
            // order. When the ray reports no usable child, the first collider is given.
            std::size_t i = ray.child >= 0 && static_cast<std::size_t>(ray.child) < body->children.size()
                                ? static_cast<std::size_t>(ray.child)
                                : 0;
            hit.collider = body->children[i]->component;
        }
    } else if (object->getUserIndex() == kEntryCollider) {
        auto* record = static_cast<const ColliderRecord*>(object->getUserPointer());
        hit.collider = record->component;
        // A trigger has its own Bullet object but may still belong to a body, which is reported
        // too. A static collider has none.
        hit.rigidbody = record->body ? record->body->component : nullptr;
    }
    return true;
}

bool PhysicsWorld::Linecast(const glm::vec3& start, const glm::vec3& end, const QueryFilter& filter) {
    RaycastHit hit;
    return Linecast(start, end, hit, filter);
}

// ---------------------------------------------------------------- drawing

float PhysicsWorld::InterpolationAlpha() const {
    const Time& time = mEngine.GetTime();
    // The time the game has run past the last fixed step, as a share of one step. Half a step
    // ahead gives 0.5, and the clamp keeps drawing between the two known poses without
    // extrapolating.
    double ahead = time.GameTime() - time.FixedTime();
    return std::clamp(static_cast<float>(ahead / Time::kFixedStep), 0.0f, 1.0f);
}

glm::mat4 PhysicsWorld::RenderMatrix(const GameObject& object) const {
    glm::mat4 world = object.GetTransform().LocalToWorld();
    // The nearest body at or above the object moves it (a car's meshes sit under its body).
    const BodyRecord* body = nullptr;
    for (const GameObject* o = &object; o && !body; o = o->Parent()) body = mImpl->FindBody(*o);
    // Without a body, or before its first build has filled in the poses, the plain scene matrix is
    // used.
    if (!body || !body->posed) return world;
    const Transform& t = body->component->GetTransform();
    // Game code has moved the object since the step, so the stored poses no longer describe it and
    // it is drawn where its Transform says.
    if (!SamePose(t.Position(), t.Rotation(), body->current)) return world; // moved since the step
    float alpha = InterpolationAlpha();
    glm::vec3 position = glm::mix(body->previous.position, body->current.position, alpha);
    glm::quat rotation = glm::slerp(body->previous.rotation, body->current.rotation, alpha);
    glm::mat4 drawn = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    glm::mat4 stepped = glm::translate(glm::mat4(1.0f), body->current.position) * glm::mat4_cast(body->current.rotation);
    // Takes away the body's stepped pose and puts the interpolated one in its place, keeping the
    // object's offset from the body. With the body going from x = 1 to x = 2 and alpha 0.25, the
    // body is drawn at 1.25, and a mesh at 2.5 is drawn at 1.75.
    return drawn * glm::inverse(stepped) * world;
}

} // namespace vornask
