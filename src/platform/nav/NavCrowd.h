#pragma once
// NavCrowd: the agents standing on one navigation mesh (one NavMeshSurface), moved
// together by Detour's crowd: paths, steering, avoidance of one another. NavMeshSystem
// makes one per enabled surface and steps it at each fixed step; agents reach it through
// their link. Each step it first hands the crowd the agents' settings and requests, then
// advances it, then writes the agents' outputs (NavMeshAgent.h says what they mean).
//
// The crowd has room for a number of agents and a largest radius; an agent that needs
// more is given it by making the crowd again with every agent where it is, with its
// velocity and its destination.
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/nav/NavMeshData.h"

namespace vornask {

class NavMeshAgent;
class NavMeshSurface;
class Scene;

class NavCrowd {
public:
    NavCrowd(NavMeshSurface& surface, std::shared_ptr<const NavMeshData> mesh);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    NavMeshSurface& Surface() const { return *mSurface; }
    const NavMeshData& Mesh() const { return *mMesh; }
    std::size_t AgentCount() const;

    // Puts the agent on the mesh point nearest `position` (within NavMeshAgent::
    // kPlaceReach) with no path; false, and the agent stays out, when there is none.
    bool Join(NavMeshAgent& agent, const glm::vec3& position);
    void Leave(NavMeshAgent& agent);
    // Unlinks every agent (the surface is going); returns them.
    std::vector<NavMeshAgent*> LeaveAll();

    bool SetDestination(NavMeshAgent& agent, const glm::vec3& target);
    void ResetPath(NavMeshAgent& agent);

    void Step(float step); // seconds

private:
    struct Impl; // Detour's crowd and query, and what each slot's agent asked for
    NavMeshSurface* mSurface;
    std::shared_ptr<const NavMeshData> mMesh;
    std::unique_ptr<Impl> mImpl;
};

} // namespace vornask
