// The world's joints: finding their bodies, the rest pose, the Bullet constraints and
// their limits, and keeping each constraint in the Bullet world only while both of its
// bodies are there.
//
// Index
//   frames ................................ JointBasis, TakeRest, BulletFrame
//   limits ................................ HingeLimits, CharacterLimits
//   registration .......................... Add, Remove, Clear, CollectDestroyed
//   bodies ................................ BodyLeaving, BodyGone, Resolve, Attach, Detach
//   the constraint ........................ Sync, SyncOne, TakeOut, FreeConstraint
//   sleep ................................. Settle
#include "platform/physics/JointSet.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace vornask {
namespace {

using bullet::ToBt;

constexpr float kMaxTwist = 175.0f; // degrees: Bullet's cone twist turns unstable towards half a turn
constexpr float kMaxSwing = 175.0f; // degrees

// ---------------------------------------------------------------- frames

bool Usable(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && glm::length(v) > 1e-6f;
}

// A unit vector square to the unit vector `v`.
glm::vec3 AnyPerpendicular(const glm::vec3& v) {
    glm::vec3 other = std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(v, other));
}

// The secondary axis a joint uses: a character joint's swing axis, none for a hinge.
glm::vec3 SecondAxisOf(const Joint& joint) {
    if (joint.Kind() == JointKind::Character) return static_cast<const CharacterJoint&>(joint).swingAxis;
    return glm::vec3(0.0f);
}

// The joint's frame in its own object's frame. Bullet's hinge turns about the frame's Z
// axis; its cone twist twists about X and swings about Z (swing 1) and Y (swing 2).
glm::quat JointBasis(const Joint& joint) {
    glm::vec3 main = Usable(joint.axis) ? glm::normalize(joint.axis) : glm::vec3(1, 0, 0);
    glm::vec3 x, y, z;
    if (joint.Kind() == JointKind::Hinge) {
        z = main;
        x = AnyPerpendicular(z);
        y = glm::cross(z, x);
    } else {
        x = main;
        glm::vec3 swing = SecondAxisOf(joint);
        swing -= x * glm::dot(x, swing);
        z = Usable(swing) ? glm::normalize(swing) : AnyPerpendicular(x);
        y = glm::cross(z, x);
    }
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

// The rest pose: the joint's frame on both bodies as they are placed now.
void TakeRest(JointRecord& record) {
    const Joint& joint = *record.component;
    const Transform& own = record.own->component->GetTransform();
    const Transform& connected = record.connected->component->GetTransform();
    JointRest& rest = record.rest;
    rest.own.Reset(record.own->component);
    rest.connected.Reset(record.connected->component);
    rest.anchor = joint.anchor;
    rest.axis = joint.axis;
    rest.secondAxis = SecondAxisOf(joint);
    rest.inOwn.position = joint.anchor * own.LossyScale();
    rest.inOwn.rotation = JointBasis(joint);
    glm::vec3 worldPosition = own.Position() + own.Rotation() * rest.inOwn.position;
    glm::quat worldRotation = own.Rotation() * rest.inOwn.rotation;
    glm::quat toConnected = glm::inverse(connected.Rotation());
    rest.inConnected.position = toConnected * (worldPosition - connected.Position());
    rest.inConnected.rotation = glm::normalize(toConnected * worldRotation);
    rest.taken = true;
}

bool RestStillHolds(const JointRecord& record) {
    const Joint& joint = *record.component;
    const JointRest& rest = record.rest;
    return rest.taken && rest.own.Get() == record.own->component && rest.connected.Get() == record.connected->component &&
           rest.anchor == joint.anchor && rest.axis == joint.axis && rest.secondAxis == SecondAxisOf(joint);
}

// A frame in a body object's frame as Bullet wants it: relative to the centre of mass.
btTransform BulletFrame(const Pose& inObject, const glm::vec3& com, float twist = 0.0f) {
    glm::quat rotation = inObject.rotation;
    if (twist != 0.0f) rotation = rotation * glm::angleAxis(twist, glm::vec3(1, 0, 0));
    return ToBt(inObject.position - com, rotation);
}

// ---------------------------------------------------------------- limits

// (low, high, free, 0) in radians.
glm::vec4 HingeLimits(const HingeJoint& hinge) {
    float low = std::clamp(hinge.minAngle, -180.0f, 180.0f);
    float high = std::clamp(hinge.maxAngle, -180.0f, 180.0f);
    if (low > high) std::swap(low, high);
    bool free = !(std::isfinite(low) && std::isfinite(high)) || high - low >= 360.0f - 1e-3f;
    return {glm::radians(low), glm::radians(high), free ? 1.0f : 0.0f, 0.0f};
}

// (swing 1, swing 2, half the twist range, the twist range's middle) in radians.
glm::vec4 CharacterLimits(const CharacterJoint& joint) {
    auto clampOr = [](float v, float lo, float hi, float fallback) {
        return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
    };
    float low = clampOr(joint.lowTwistLimit, -kMaxTwist, kMaxTwist, 0.0f);
    float high = clampOr(joint.highTwistLimit, -kMaxTwist, kMaxTwist, 0.0f);
    if (low > high) std::swap(low, high);
    float swing1 = clampOr(joint.swing1Limit, 0.0f, kMaxSwing, 0.0f);
    float swing2 = clampOr(joint.swing2Limit, 0.0f, kMaxSwing, 0.0f);
    return {glm::radians(swing1), glm::radians(swing2), glm::radians(high - low) * 0.5f,
            glm::radians(high + low) * 0.5f};
}

glm::vec4 LimitsOf(const Joint& joint) {
    if (joint.Kind() == JointKind::Hinge) return HingeLimits(static_cast<const HingeJoint&>(joint));
    return CharacterLimits(static_cast<const CharacterJoint&>(joint));
}

std::unique_ptr<btTypedConstraint> MakeConstraint(const JointRecord& record) {
    btRigidBody& own = *record.own->body;
    btRigidBody& connected = *record.connected->body;
    btTransform frameOwn = BulletFrame(record.rest.inOwn, record.comOwn, -record.twistOffset);
    btTransform frameConnected = BulletFrame(record.rest.inConnected, record.comConnected);
    // Bullet's angles are body A's turn relative to body B: A is the joint's own body.
    if (record.component->Kind() == JointKind::Hinge)
        return std::make_unique<btHingeConstraint>(own, connected, frameOwn, frameConnected, false);
    return std::make_unique<btConeTwistConstraint>(own, connected, frameOwn, frameConnected);
}

void ApplyLimits(btTypedConstraint& constraint, JointKind kind, const glm::vec4& limits) {
    if (kind == JointKind::Hinge) {
        auto& hinge = static_cast<btHingeConstraint&>(constraint);
        if (limits.z != 0.0f) hinge.setLimit(1.0f, -1.0f); // a low above the high: no limit
        else hinge.setLimit(limits.x, limits.y);
    } else {
        static_cast<btConeTwistConstraint&>(constraint).setLimit(limits.x, limits.y, limits.z);
    }
}

void WakeUp(BodyRecord& body) {
    if (!body.kinematic) body.body->activate(true);
}

// Sleep. Bullet lets a body doze off after 2 s under 0.8 m/s and 1 rad/s, which would stop
// a pendulum or a slowly toppling ragdoll mid-swing; but a ragdoll lying on the ground
// twitches now and then for a single step (a contact point renewed under a body its
// joints hold), which keeps it awake under thresholds low enough for the pendulum. So a
// jointed body's thresholds follow its smoothed motion: low while it moves, high once it
// has settled, where a lone twitch no longer counts.
constexpr float kSettleTime = 0.5f; // seconds over which the motion is smoothed
constexpr float kCalmSpeed = 0.05f; // m/s, smoothed: settled below this
constexpr float kCalmSpin = 1.0f;   // rad/s, smoothed (a pinned limb may go on trembling about its length)
constexpr float kLively = 1.0f;     // m/s and rad/s a freshly joined body starts from (about 1.5 s to settle)
enum SleepMode { kBulletSleep = 0, kMovingSleep = 1, kSettledSleep = 2 };

void SetSleepMode(BodyRecord& body, int mode) {
    if (body.sleepMode == mode || !body.body) return;
    body.sleepMode = mode;
    switch (mode) {
    case kMovingSleep: body.body->setSleepingThresholds(0.1f, 0.15f); break;   // m/s, rad/s
    case kSettledSleep: body.body->setSleepingThresholds(0.8f, 2.5f); break;   // m/s, rad/s
    default: body.body->setSleepingThresholds(0.8f, 1.0f); break;             // Bullet's own
    }
}

bool HasActingJoint(const BodyRecord& body) {
    return std::any_of(body.joints.begin(), body.joints.end(), [](const JointRecord* j) { return j->inWorld; });
}

} // namespace

// ---------------------------------------------------------------- registration

JointSet::~JointSet() { Clear(); }

void JointSet::Add(PhysicsWorld& owner, Joint& joint) {
    if (joint.mLink.Linked()) return;
    auto record = std::make_unique<JointRecord>();
    record->component = &joint;
    record->index = mJoints.size();
    joint.mLink.Set(&owner, record.get());
    mJoints.push_back(std::move(record));
}

void JointSet::Remove(Joint& joint) {
    JointRecord* record = joint.mLink.Record();
    if (!record) return;
    FreeConstraint(*record);
    Detach(*record);
    joint.mLink.Clear();
    std::size_t i = record->index;
    if (i + 1 != mJoints.size()) {
        std::swap(mJoints[i], mJoints.back());
        mJoints[i]->index = i;
    }
    mJoints.pop_back();
}

void JointSet::Clear() {
    for (auto& record : mJoints) {
        FreeConstraint(*record);
        Detach(*record);
        record->component->mLink.Clear();
    }
    mJoints.clear();
}

void JointSet::CollectDestroyed(std::vector<Joint*>& gone) const {
    for (const auto& record : mJoints)
        if (record->component->IsDestroyed()) gone.push_back(record->component);
}

std::size_t JointSet::ActingCount() const {
    return static_cast<std::size_t>(
        std::count_if(mJoints.begin(), mJoints.end(), [](const auto& record) { return record->inWorld; }));
}

// ---------------------------------------------------------------- bodies

void JointSet::BodyLeaving(BodyRecord& body) {
    for (JointRecord* record : body.joints) TakeOut(*record);
}

void JointSet::BodyGone(BodyRecord& body) {
    std::vector<JointRecord*> joints = body.joints; // Detach edits the list
    for (JointRecord* record : joints) {
        FreeConstraint(*record);
        Detach(*record);
    }
}

void JointSet::Attach(JointRecord& record, BodyRecord* own, BodyRecord* connected) {
    record.own = own;
    record.connected = connected;
    if (own) own->joints.push_back(&record);
    if (connected && connected != own) connected->joints.push_back(&record);
}

void JointSet::Detach(JointRecord& record) {
    for (BodyRecord* body : {record.own, record.connected})
        if (body) std::erase(body->joints, &record);
    record.own = record.connected = nullptr;
    record.resolved = false;
}

void JointSet::Resolve(JointRecord& record, const BodyLookup& lookup) {
    const Joint& joint = *record.component;
    const Rigidbody* ownBody = joint.GetGameObject().GetComponent<Rigidbody>();
    const Rigidbody* connectedBody = joint.connectedBody.Get();
    if (!record.checked) {
        // Faults of the setup, told once when the joint first looks for its bodies.
        record.checked = true;
        auto warn = [&joint](const char* what) {
            Log::Warning(joint.TypeName(), " on '", joint.GetGameObject().Path(), "' ", what);
        };
        if (!ownBody) warn("has no Rigidbody on its object; it does nothing");
        else if (!connectedBody) warn("has no connected body; it does nothing");
        else if (connectedBody == ownBody) warn("is connected to its own body; it does nothing");
        if (!Usable(joint.axis)) warn("has no usable axis; (1, 0, 0) is used");
    }
    BodyRecord* own = lookup(ownBody);
    BodyRecord* connected = connectedBody == ownBody ? nullptr : lookup(connectedBody);
    if (own != record.own || connected != record.connected) {
        FreeConstraint(record);
        Detach(record);
        Attach(record, own, connected);
    }
    record.wanted = connectedBody;
    record.resolved = true;
}

// ---------------------------------------------------------------- the constraint

void JointSet::Sync(const BodyLookup& lookup) {
    for (auto& record : mJoints) {
        if (mDirty || !record->resolved || record->component->connectedBody.Get() != record->wanted)
            Resolve(*record, lookup);
        SyncOne(*record);
    }
    mDirty = false;
}

void JointSet::SyncOne(JointRecord& record) {
    BodyRecord* own = record.own;
    BodyRecord* connected = record.connected;
    if (!own || !connected || !own->body || !connected->body || !own->inWorld || !connected->inWorld) {
        TakeOut(record);
        return;
    }
    const Joint& joint = *record.component;
    if (!RestStillHolds(record)) {
        FreeConstraint(record);
        TakeRest(record);
    }
    glm::vec4 limits = LimitsOf(joint);
    float twistOffset = joint.Kind() == JointKind::Character ? limits.w : 0.0f;
    if (!record.constraint) {
        record.comOwn = own->com;
        record.comConnected = connected->com;
        record.twistOffset = twistOffset;
        record.constraint = MakeConstraint(record);
        record.limits = glm::vec4(NAN);
    } else if (own->com != record.comOwn || connected->com != record.comConnected || twistOffset != record.twistOffset) {
        // A centre of mass moved (Bullet's frames are relative to it) or the twist range's middle did.
        record.comOwn = own->com;
        record.comConnected = connected->com;
        record.twistOffset = twistOffset;
        btTransform frameOwn = BulletFrame(record.rest.inOwn, own->com, -twistOffset);
        btTransform frameConnected = BulletFrame(record.rest.inConnected, connected->com);
        if (joint.Kind() == JointKind::Hinge)
            static_cast<btHingeConstraint&>(*record.constraint).setFrames(frameOwn, frameConnected);
        else
            static_cast<btConeTwistConstraint&>(*record.constraint).setFrames(frameOwn, frameConnected);
    }
    if (!(limits == record.limits)) {
        record.limits = limits;
        ApplyLimits(*record.constraint, joint.Kind(), limits);
    }

    bool act = !(own->kinematic && connected->kinematic);
    if (record.inWorld && (!act || record.collide != joint.enableCollision)) TakeOut(record);
    if (act && !record.inWorld) {
        mWorld.addConstraint(record.constraint.get(), !joint.enableCollision);
        record.inWorld = true;
        record.collide = joint.enableCollision;
        if (!record.collide) {
            // Contacts the two found before they were joined would go on pushing them apart.
            btBroadphaseProxy* a = own->body->getBroadphaseHandle();
            btBroadphaseProxy* b = connected->body->getBroadphaseHandle();
            btOverlappingPairCache* pairs = mWorld.getBroadphase()->getOverlappingPairCache();
            if (a && b)
                if (btBroadphasePair* pair = pairs->findPair(a, b)) pairs->cleanOverlappingPair(*pair, mWorld.getDispatcher());
        }
        for (BodyRecord* body : {own, connected}) {
            WakeUp(*body);
            body->calmSpeed = body->calmSpin = kLively;
            SetSleepMode(*body, kMovingSleep);
        }
    }
}

void JointSet::Settle(float step) {
    ++mSteps;
    float share = std::min(step / kSettleTime, 1.0f);
    for (auto& record : mJoints) {
        if (!record->inWorld) continue;
        for (BodyRecord* body : {record->own, record->connected}) {
            if (body->smoothedAt == mSteps || body->kinematic || !body->body->isActive()) continue;
            body->smoothedAt = mSteps;
            body->calmSpeed += (body->body->getLinearVelocity().length() - body->calmSpeed) * share;
            body->calmSpin += (body->body->getAngularVelocity().length() - body->calmSpin) * share;
            bool settled = body->calmSpeed < kCalmSpeed && body->calmSpin < kCalmSpin;
            SetSleepMode(*body, settled ? kSettledSleep : kMovingSleep);
        }
    }
}

void JointSet::TakeOut(JointRecord& record) {
    if (!record.inWorld) return;
    mWorld.removeConstraint(record.constraint.get());
    record.inWorld = false;
    for (BodyRecord* body : {record.own, record.connected})
        if (body && !HasActingJoint(*body)) SetSleepMode(*body, kBulletSleep);
}

void JointSet::FreeConstraint(JointRecord& record) {
    TakeOut(record);
    record.constraint.reset();
}

} // namespace vornask
