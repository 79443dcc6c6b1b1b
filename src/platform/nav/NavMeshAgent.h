#pragma once
// NavMeshAgent: moves its object over the scene's navigation mesh, steering round the
// other agents, as a player's engine's agent does.
//
//     auto& agent = car.AddComponent<NavMeshAgent>();
//     agent.speed = 9.0f;               // m/s
//     agent.radius = 1.1f;
//     agent.autoBraking = false;        // no slowing down for each waypoint
//     agent.SetDestination(position + glm::vec3(0, 0, 40));
//     // each frame: if (!agent.pathPending && agent.remainingDistance < 0.5f) next point
//
// Where it stands. When enabled it joins the crowd of its scene's mesh (the enabled
// NavMeshSurface of its own scene, else the one enabled last) at the mesh point nearest
// its object (within kPlaceReach, the object's origin taken baseOffset above the mesh),
// and its object is put there. So OnEnable after a move takes up the new place, with no
// path; disabled or deactivated, it leaves the crowd. Warp(position) moves it at once.
// With no mesh to join it stays where it is and does nothing (the first such agent is
// logged once, until a mesh arrives) and joins when a mesh is enabled.
//
// Moving. The crowd advances at each fixed step of game time (NavMeshSystem). In its
// FixedUpdate, before the physics step, the agent puts its object where the crowd has it
// (baseOffset above the mesh) and turns it about the vertical towards its velocity, at
// most angularSpeed. A kinematic Rigidbody on the object is moved with it, so what it
// meets collides with it (the player's car with a traffic car); a dynamic body there
// would fight the agent (logged). The agent owns its object's pose while enabled: to
// move it, Warp, or deactivate, move and activate again.
//
// Settings are fields read at each step. Outputs are fields the crowd writes at each
// step (writing them does nothing): pathPending, remainingDistance, velocity,
// destination, hasPath, isOnNavMesh.
//
// SetDestination(point): the destination is the mesh point nearest `point`, however far
// off the mesh it is; a destination the agent cannot reach gives a path to the reachable
// point nearest it. The path is worked out at the next step (pathPending until then).
// It returns false, and keeps the request for when the agent stands on a mesh, while it
// has none. autoBraking on: the agent slows down to stop at the end (at `acceleration`);
// off: it keeps its speed through the end and, given no new destination, comes back to
// it. isStopped holds the agent (it brakes at `acceleration`) and keeps its path.
// remainingDistance: metres along the path to its end; 0 with no path; infinity (shown
// as null) while the agent is not on a mesh.
//
// Copies (Instantiate) take the settings, not the place or the path; each copy joins a
// crowd on its own when enabled.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/nav/NavAgentLink.h"

namespace vornask {

class NavMeshAgent : public Component {
    VORNASK_COMPONENT(NavMeshAgent, speed, acceleration, angularSpeed, radius, height, baseOffset, autoBraking,
                      isStopped, pathPending, remainingDistance, velocity, destination, hasPath, isOnNavMesh)
public:
    static constexpr float kPlaceReach = 10.0f; // metres: how far from the mesh an agent may join it

    // Settings.
    float speed = 3.5f;           // m/s, top speed along the path
    float acceleration = 8.0f;    // m/s², speeding up and braking
    float angularSpeed = 120.0f;  // degrees/s: how fast the object turns towards its velocity
    float radius = 0.5f;          // metres: the room it keeps from other agents
    float height = 2.0f;          // metres
    float baseOffset = 0.0f;      // metres: the object's origin above the mesh
    bool autoBraking = true;
    bool isStopped = false;

    // Outputs.
    bool pathPending = false;
    float remainingDistance = 0.0f; // metres
    glm::vec3 velocity{0.0f};       // m/s, world
    glm::vec3 destination{0.0f};    // metres, world: on the mesh
    bool hasPath = false;
    bool isOnNavMesh = false;

    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& other); // the settings
    ~NavMeshAgent() override;

    bool SetDestination(const glm::vec3& target);
    // Drops the path; the agent slows to a stop where it is.
    void ResetPath();
    // Moves the agent (and its object) to the mesh point nearest `position`, within
    // kPlaceReach; drops the path. False, and nothing moves, when there is none.
    bool Warp(const glm::vec3& position);

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    friend class NavCrowd;
    friend class NavMeshSystem;

    // Puts the object where the crowd has the agent, turned towards its velocity.
    void ApplyPose(float step);
    // The outputs of an agent on no mesh.
    void ClearOutputs();

    NavAgentLink mLink;
    glm::vec3 mCrowdPosition{0.0f}; // metres: on the mesh, from the last step
    bool mQueued = false;           // a destination waiting for a mesh
    glm::vec3 mQueuedTarget{0.0f};
    bool mPlacementFailed = false;  // told once per enable
};

} // namespace vornask
