#pragma once
// NavMeshSystem: the engine's navigation, taking part in the frame as a system. It holds
// one NavCrowd for each enabled NavMeshSurface and steps every crowd at each fixed step
// of game time (after FixedUpdate, where agents take up the poses of the step before).
// Enabled agents register here: each joins the crowd of its own scene's surface, else the
// surface enabled last; an agent with no mesh to stand on waits, and the waiting ones
// try again whenever a surface comes or goes. Components find (or make) the system with
// NavMeshSystem::Of(engine).
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/nav/NavMeshData.h"

namespace vornask {

class Engine;
class NavCrowd;
class NavMeshAgent;
class NavMeshSurface;
class Scene;

class NavMeshSystem final : public EngineSystem {
public:
    NavMeshSystem() = default;
    ~NavMeshSystem() override;
    NavMeshSystem(const NavMeshSystem&) = delete;
    NavMeshSystem& operator=(const NavMeshSystem&) = delete;

    // The engine's system, added to its systems on first use.
    static NavMeshSystem& Of(Engine& engine);
    static NavMeshSystem* Find(const Engine& engine);

    void OnFixedStep(Engine& engine, float step) override;

    // The mesh an agent of `scene` walks on (null: none).
    std::shared_ptr<const NavMeshData> MeshFor(const Scene* scene) const;
    std::size_t CrowdCount() const { return mCrowds.size(); }
    std::size_t WaitingCount() const { return mWaiting.size(); } // enabled agents on no mesh

    // Registration, called by the components' OnEnable/OnDisable.
    void Add(NavMeshSurface& surface);
    void Remove(NavMeshSurface& surface);
    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    // Takes the agent out of its crowd and puts it at `position` (on this or another
    // crowd's mesh); false when no mesh is near, the agent then waiting.
    bool Place(NavMeshAgent& agent, const glm::vec3& position);

private:
    NavCrowd* CrowdFor(const NavMeshAgent& agent) const;
    void PlaceWaiting();

    std::vector<std::unique_ptr<NavCrowd>> mCrowds; // in the order their surfaces were enabled
    std::vector<NavMeshAgent*> mWaiting;
    bool mWarnedNoMesh = false;
};

} // namespace vornask
