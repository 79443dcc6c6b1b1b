/*
 * Assigns agents to crowds and steps those crowds. Adding or removing a surface creates or
 * destroys a crowd and then retries the waiting agents through Place, which leaves an agent either
 * in a crowd or in mWaiting. Agents are held by raw pointer and point back here through
 * mLink.system, so whichever side goes first has to clear the link.
 */
#include "platform/nav/NavMeshSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"

namespace vornask {

NavMeshSystem::~NavMeshSystem() {
    // Components that outlive the system must not call back into it.
    for (auto& crowd : mCrowds) {
        crowd->Surface().mSystem = nullptr;
        for (NavMeshAgent* agent : crowd->LeaveAll()) agent->mLink.system = nullptr;
    }
    for (NavMeshAgent* agent : mWaiting) agent->mLink.system = nullptr;
}

NavMeshSystem& NavMeshSystem::Of(Engine& engine) {
    if (NavMeshSystem* system = engine.GetSystem<NavMeshSystem>()) return *system;
    return engine.AddSystem(std::make_unique<NavMeshSystem>());
}

NavMeshSystem* NavMeshSystem::Find(const Engine& engine) { return engine.GetSystem<NavMeshSystem>(); }

void NavMeshSystem::OnFixedStep(Engine&, float step) {
    for (auto& crowd : mCrowds) crowd->Step(step);
}

// Searches from the newest crowd back, so of two surfaces in one scene the later one wins. With no
// match, the newest crowd of any scene serves.
std::shared_ptr<const NavMeshData> NavMeshSystem::MeshFor(const Scene* scene) const {
    for (auto it = mCrowds.rbegin(); it != mCrowds.rend(); ++it)
        if ((*it)->Surface().GetGameObject().GetScene() == scene) return (*it)->Surface().Mesh();
    return mCrowds.empty() ? nullptr : mCrowds.back()->Surface().Mesh();
}

// Picks by the same rule as MeshFor. The two must stay in step, or the mesh reported for a scene
// would not be the one its agents are placed on.
NavCrowd* NavMeshSystem::CrowdFor(const NavMeshAgent& agent) const {
    const Scene* scene = agent.GetGameObject().GetScene();
    for (auto it = mCrowds.rbegin(); it != mCrowds.rend(); ++it)
        if ((*it)->Surface().GetGameObject().GetScene() == scene) return it->get();
    return mCrowds.empty() ? nullptr : mCrowds.back().get();
}

void NavMeshSystem::Add(NavMeshSurface& surface) {
    if (!surface.Mesh()) return;
    mCrowds.push_back(std::make_unique<NavCrowd>(surface, surface.Mesh()));
    mWarnedNoMesh = false;
    PlaceWaiting();
}

void NavMeshSystem::Remove(NavMeshSurface& surface) {
    auto it = std::find_if(mCrowds.begin(), mCrowds.end(), [&](const auto& c) { return &c->Surface() == &surface; });
    if (it == mCrowds.end()) return;
    // The agents are taken out before the crowd is destroyed and retried only once it is gone from
    // mCrowds, or CrowdFor could hand them back to it.
    std::vector<NavMeshAgent*> left = (*it)->LeaveAll();
    mCrowds.erase(it);
    surface.mSystem = nullptr;
    mWaiting.insert(mWaiting.end(), left.begin(), left.end());
    PlaceWaiting();
}

void NavMeshSystem::Add(NavMeshAgent& agent) {
    if (agent.mLink.system == this) return;
    agent.mLink.system = this;
    // The transform sits baseOffset above the point on the mesh: an agent at y 1.5 with an offset
    // of 0.5 is placed at y 1.0.
    Place(agent, agent.GetTransform().Position() - glm::vec3(0.0f, agent.baseOffset, 0.0f));
}

void NavMeshSystem::Remove(NavMeshAgent& agent) {
    if (agent.mLink.crowd) agent.mLink.crowd->Leave(agent);
    std::erase(mWaiting, &agent);
    agent.mLink.system = nullptr;
    agent.ClearOutputs();
}

bool NavMeshSystem::Place(NavMeshAgent& agent, const glm::vec3& position) {
    if (agent.mLink.crowd) agent.mLink.crowd->Leave(agent);
    // Erased up front so that a failed placement, which appends the agent again, cannot list it
    // twice.
    std::erase(mWaiting, &agent);
    NavCrowd* crowd = CrowdFor(agent);
    if (agent.IsDestroyed()) { // its scene is unloading (surface first): it goes at the end of the frame
        mWaiting.push_back(&agent);
        agent.ClearOutputs();
        return false;
    }
    if (!crowd) {
        mWaiting.push_back(&agent);
        agent.ClearOutputs();
        if (!mWarnedNoMesh)
            Log::Warning("Navigation: no navigation mesh for '", agent.GetGameObject().Path(),
                         "'; agents stay where they are until one is loaded");
        mWarnedNoMesh = true;
        return false;
    }
    if (!crowd->Join(agent, position)) {
        mWaiting.push_back(&agent);
        agent.ClearOutputs();
        if (!agent.mPlacementFailed)
            Log::Warning("Navigation: '", agent.GetGameObject().Path(), "' is more than ", NavMeshAgent::kPlaceReach,
                         " m from the navigation mesh; it stays where it is");
        agent.mPlacementFailed = true;
        return false;
    }
    agent.mPlacementFailed = false;
    agent.GetTransform().SetPosition(agent.mCrowdPosition + glm::vec3(0.0f, agent.baseOffset, 0.0f));
    // A target held in mQueuedTarget is passed on once the agent has joined a crowd. The flag is
    // cleared so that it is sent once.
    if (agent.mQueued) {
        agent.mQueued = false;
        crowd->SetDestination(agent, agent.mQueuedTarget);
    }
    return true;
}

void NavMeshSystem::PlaceWaiting() {
    std::vector<NavMeshAgent*> waiting;
    // Place changes mWaiting as it runs, so the loop walks a list swapped out beforehand; looping
    // over mWaiting itself would invalidate the iterators.
    waiting.swap(mWaiting);
    for (NavMeshAgent* agent : waiting)
        Place(*agent, agent->GetTransform().Position() - glm::vec3(0.0f, agent->baseOffset, 0.0f));
}

} // namespace vornask
