/*
 * Stores a pose relative to the parent and derives the world pose on demand by walking up the
 * parent chain. World setters convert their argument back through the parent, so only local values
 * are kept and a moved parent carries its children along without any update. The parent link
 * itself belongs to the GameObject; SetParent checks a new link, has the object reattached and
 * then refreshes its active state.
 */
#include "platform/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace vornask {
namespace {

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 359.9995f) wrapped = 0.0f;
    return wrapped;
}

// An object counts as its own descendant here, so SetParent also refuses to parent an object to
// itself.
bool IsDescendantOf(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* o = object; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

} // namespace

Transform* Transform::Parent() const {
    GameObject* parent = mOwner->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == mOwner->Parent()) return;
    if (parent && IsDescendantOf(parent, mOwner)) {
        Log::Error("Cannot parent '", mOwner->Name(), "' under its own descendant '", parent->Name(), "'");
        return;
    }
    if (parent && parent->IsTemplate() != mOwner->IsTemplate()) {
        Log::Error("Cannot mix templates and scene objects when parenting '", mOwner->Name(), "'");
        return;
    }
    // The world pose has to be read before Reattach, because afterwards these getters would go
    // through the new parent.
    glm::vec3 position = Position();
    glm::quat rotation = Rotation();
    glm::vec3 scale = LossyScale();
    mOwner->Reattach(parent);
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        glm::vec3 parentScale = parent ? parent->GetTransform().LossyScale() : glm::vec3(1.0f);
        // Divides by the parent's size and restores its sign: world scale 2 under a parent of -4
        // gives 2 / 4 * -1 = -0.5. A parent scale of 0 gives 0, since the sign is 0 and the
        // divisor is kept above zero.
        mLocalScale = scale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
    }
    bool parentActive = parent ? parent->ActiveInHierarchy() : true;
    mOwner->GetEngine().PropagateActive(*mOwner, parentActive);
}

void Transform::SetLocalRotation(const glm::quat& rotation) { mLocalRotation = glm::normalize(rotation); }

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(mLocalRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { mLocalRotation = EulerToQuat(degrees); }

// Scales first, then rotates, then translates: with scale 2, a 90 degree turn about Y and position
// (0, 0, 5), the point (1, 0, 0) becomes (2, 0, 0), (0, 0, -2) and finally (0, 0, 3).
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), mLocalPosition) * glm::mat4_cast(mLocalRotation);
    return glm::scale(m, mLocalScale);
}

glm::mat4 Transform::LocalToWorld() const {
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(mLocalPosition) : mLocalPosition;
}

void Transform::SetPosition(const glm::vec3& position) {
    const Transform* parent = Parent();
    mLocalPosition = parent ? parent->InverseTransformPoint(position) : position;
}

glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? glm::normalize(parent->Rotation() * mLocalRotation) : mLocalRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* parent = Parent();
    mLocalRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

// Multiplies the scales per axis and ignores rotations, so the result is only approximate when a
// rotated child sits under a parent with unequal scales.
glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * mLocalScale : mLocalScale;
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

// A local delta is turned by the rotation but not scaled, so its length is in world units either
// way.
void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

// Multiplying the delta on the left turns about the world axes, on the right about the object's
// own.
void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    glm::quat delta = EulerToQuat(eulerDegrees);
    if (worldSpace) SetRotation(delta * Rotation());
    else mLocalRotation = glm::normalize(mLocalRotation * delta);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 forward = target - Position();
    if (glm::length(forward) < 1e-6f) return;
    forward = glm::normalize(forward);
    glm::vec3 up = worldUp;
    // Within about 0.8 degrees of the up axis the cross product below nearly vanishes. Looking
    // straight up or down with the default up therefore uses +Z as up.
    if (std::abs(glm::dot(forward, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // Columns right, up, forward for +X, +Y, +Z.
    glm::vec3 right = glm::normalize(glm::cross(up, forward));
    glm::vec3 trueUp = glm::cross(forward, right);
    glm::mat3 basis(right, trueUp, forward);
    SetRotation(glm::quat_cast(basis));
}

// The rightmost factor acts first. For (90, 90, 0) the pitch turns forward to -Y and the yaw then
// leaves it there; with yaw first it would end at +X.
glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::QuatToEuler(const glm::quat& rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&m](int row, int col) { return m[col][row]; };
    // Rounding can push the sine slightly past 1, for which asin returns NaN.
    float sx = glm::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near a pitch of 90 or -90 degrees, yaw and roll turn about the same axis and cannot be told
    // apart. The other branch puts the whole turn into yaw: (90, 30, 10) reads back as (90, 20,
    // 0).
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

void Transform::CopyLocalPose(const Transform& other) {
    mLocalPosition = other.mLocalPosition;
    mLocalRotation = other.mLocalRotation;
    mLocalScale = other.mLocalScale;
}

} // namespace vornask
