/*
 * Values cross component by component with no change of axes, units or sign, so both libraries
 * work in the same frame.
 */
#pragma once
// Internal to platform/physics: conversions between GLM and Bullet values.
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace vornask::bullet {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
// GLM's constructor takes w first, Bullet's takes it last: identity (0, 0, 0, 1) becomes (1, 0, 0,
// 0).
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
// Carries no scale.
inline btTransform ToBt(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

} // namespace vornask::bullet
