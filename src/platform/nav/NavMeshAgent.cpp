/*
 * Joins a game object to a navigation crowd: enabling hands the component to NavMeshSystem, and
 * each fixed step puts the crowd's position and velocity onto the object's body or transform.
 * mLink decides where a call goes. With a crowd it is forwarded, with only a system a destination
 * waits in mQueuedTarget, and with neither it is refused.
 */
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Units.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/Rigidbody.h"

namespace vornask {
namespace {

constexpr float kTurnSpeed = 0.1f; // m/s: slower than this the object keeps its heading

float Yaw(const glm::vec3& direction) { return std::atan2(direction.x, direction.z); } // radians about +Y

} // namespace

// Link, queued target and outputs keep their defaults, so a copy never claims the crowd place of
// its source.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other), speed(other.speed), acceleration(other.acceleration), angularSpeed(other.angularSpeed),
      radius(other.radius), height(other.height), baseOffset(other.baseOffset), autoBraking(other.autoBraking),
      isStopped(other.isStopped) {}

NavMeshAgent::~NavMeshAgent() {
    if (mLink.system) mLink.system->Remove(*this);
}

void NavMeshAgent::OnEnable() {
    mPlacementFailed = false;
    if (Rigidbody* body = GetComponent<Rigidbody>(); body && !body->isKinematic)
        Log::Warning("NavMeshAgent on '", GetGameObject().Path(),
                     "': its Rigidbody is not kinematic, so physics and the agent both move the object");
    NavMeshSystem::Of(GetEngine()).Add(*this);
}

void NavMeshAgent::OnDisable() {
    // A target still waiting for a mesh is forgotten, so the next enable does not set off towards
    // it.
    mQueued = false;
    if (mLink.system) mLink.system->Remove(*this);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (mLink.crowd) return mLink.crowd->SetDestination(*this, target);
    if (!mLink.system) return false; // disabled
    mQueued = true;
    mQueuedTarget = target;
    pathPending = true;
    return false;
}

void NavMeshAgent::ResetPath() {
    mQueued = false;
    if (mLink.crowd) mLink.crowd->ResetPath(*this);
    else pathPending = false;
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    if (!mLink.system) return false;
    return mLink.system->Place(*this, position);
}

void NavMeshAgent::FixedUpdate() {
    if (mLink.crowd) ApplyPose(GetEngine().GetTime().FixedDeltaTime());
}

void NavMeshAgent::ApplyPose(float step) {
    Transform& transform = GetTransform();
    const glm::vec3 position = mCrowdPosition + glm::vec3(0.0f, baseOffset, 0.0f);
    glm::quat rotation = transform.Rotation();
    const glm::vec3 flat(velocity.x, 0.0f, velocity.z);
    // The direction of a velocity near zero is mostly noise and would make a standing object
    // twitch.
    if (glm::length(flat) > kTurnSpeed) {
        const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
        // An object facing straight up or down has no yaw, so it takes the velocity's heading at
        // once.
        const float from = std::abs(forward.x) + std::abs(forward.z) > 1e-4f ? Yaw(forward) : Yaw(flat);
        float turn = Yaw(flat) - from;
        // From 170° to -170° the difference is -340°, which becomes a turn of +20°.
        turn = std::remainder(turn, units::kTwoPi); // the short way round, in [-π, π]
        // At 120 degrees/s a step of 0.02 s allows 2.4°. A negative angularSpeed counts as 0,
        // since clamp needs its lower bound not above its upper.
        const float most = glm::radians(std::max(angularSpeed, 0.0f)) * step;
        // Built from yaw alone, so any pitch or roll is dropped while the agent moves.
        rotation = glm::angleAxis(from + std::clamp(turn, -most, most), glm::vec3(0.0f, 1.0f, 0.0f));
    }
    if (Rigidbody* body = GetComponent<Rigidbody>()) {
        body->MovePosition(position);
        body->MoveRotation(rotation);
    } else {
        transform.SetPositionAndRotation(position, rotation);
    }
}

void NavMeshAgent::ClearOutputs() {
    // A queued destination still counts as pending while there is no mesh.
    pathPending = mQueued;
    hasPath = false;
    remainingDistance = std::numeric_limits<float>::infinity();
    velocity = glm::vec3(0.0f);
    isOnNavMesh = false;
}

} // namespace vornask
