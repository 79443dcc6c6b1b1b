/*
 * Sends the agent from point to point, each measured from where the car is at that moment, so a
 * sideways shift is kept and not steered back.
 */
#include "drive/CustomAI.h"

namespace vornask {

void CustomAI::Start() {
    agent = GetComponent<NavMeshAgent>();
    if (NavMeshAgent* own = agent.Get()) own->autoBraking = false;
    GotoNextPoint();
}

void CustomAI::GotoNextPoint() {
    if (NavMeshAgent* own = agent.Get()) own->SetDestination(GetTransform().Position() + glm::vec3(0.0f, 0.0f, NextWaypointDistance));
}

void CustomAI::Update() {
    NavMeshAgent* own = agent.Get();
    if (own && !own->pathPending && own->remainingDistance < kArrived) GotoNextPoint();
}

} // namespace vornask
