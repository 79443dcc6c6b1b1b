#pragma once
// TrafficBuilder: a drive's traffic, from its plan (the lanes) and the run's traffic
// templates, on the main thread:
//   Traffic/Car 1..n        copies of the templates at their starting places (TrafficPlanner)
//   TrafficLanes/Lane n     at the lane's start: Start (where a car goes back to) and End
//                           (a trigger volume with LaneEnd, just short of the lane's +Z end)
//   SpawningManager         the car pool: Pool holds the parked cars (inactive copies,
//                           listed in Cars); the pool survives the scene
//   SpawnHolders            SpawnHoldersFollower keeping level with the player's car, and
//                           its StopperPosHolder with spawn points ahead (RDirection) and
//                           behind (ODirection); in this game they never spawn
// and the NavMesh object (NavMeshSurface) with the navigation mesh of the lanes, which
// NavMesh() builds in the Prepare step. A track without traffic gets none of it.
#include <memory>

#include "content/tracks/TrackPlan.h"
#include "content/traffic/TrafficMeshes.h"
#include "platform/nav/NavMeshData.h"

namespace vornask {

class GameObject;
class Scene;

class TrafficBuilder {
public:
    static constexpr float kLaneEndLength = 6.0f; // metres of lane the end volume covers
    static constexpr float kStartInset = 2.0f;    // metres from the lane's start to where cars come back

    // The navigation mesh of the plan's lanes (null without lanes); any thread. Throws
    // NavMeshError when the lanes give no mesh.
    static std::shared_ptr<const NavMeshData> NavMesh(const TrackPlan& plan);
    // Without a mesh the track gets no traffic.
    static void Build(Scene& scene, const TrackPlan& plan, const std::shared_ptr<const TrafficMeshes::List>& meshes,
                      const std::shared_ptr<const NavMeshData>& navMesh);

private:
    static void Cars(Scene& scene, const TrackPlan& plan, const std::vector<struct TrafficTemplate>& templates);
    static void Lanes(Scene& scene, const TrackPlan& plan);
    static void Pool(Scene& scene, const TrackPlan& plan, const std::vector<struct TrafficTemplate>& templates);
    static void SpawnHolders(Scene& scene, const TrackPlan& plan);
};

} // namespace vornask
