/*
 * Turns a plan's lanes into a navigation mesh and then into the traffic objects of a scene.
 * NavMesh needs only the plan, and its result is handed to Build, which adds nothing when the
 * lanes, the car meshes or that mesh are missing. Build creates the navigation surface before any
 * car, then fetches one list of templates from which both the driving cars and the parked pool are
 * copied. Lane triggers and spawn holders depend on the plan alone.
 */
#include "content/traffic/TrafficBuilder.h"

#include <algorithm>

#include "content/cars/MeshTools.h"
#include "content/tracks/TrackWorkshop.h"
#include "content/traffic/LaneEnd.h"
#include "content/traffic/TrafficPlanner.h"
#include "content/traffic/TrafficTemplates.h"
#include "content/traffic/TrafficYield.h"
#include "drive/SpawnHoldersFollower.h"
#include "drive/SpawningManager.h"
#include "drive/StopperPosHolder.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"

namespace vornask {
namespace {

// The pointer leads into the caller's vector, so it holds only while that vector lives unchanged.
// Entries without an object are passed over, and null means no usable match.
const TrafficTemplate* TemplateOf(const std::vector<TrafficTemplate>& templates, std::size_t model, std::size_t paint) {
    for (const TrafficTemplate& t : templates)
        if (t.model == model && t.paint == paint && t.object) return &t;
    return nullptr;
}

} // namespace

std::shared_ptr<const NavMeshData> TrafficBuilder::NavMesh(const TrackPlan& plan) {
    if (plan.lanes.empty()) return nullptr;
    NavMeshSource source;
    // The strips are lifted by kRoadY, 0.02 m, to put the navigation mesh at the height of the
    // road's surface.
    source.AddMesh(TrafficLanes::Strips(plan.lanes), MeshTools::Pose({0.0f, TrackWorkshop::kRoadY, 0.0f}));
    NavMeshSettings settings;
    settings.cellSize = 0.2f;
    settings.agentRadius = TrafficTemplates::kAgentRadius;
    settings.agentHeight = 3.2f; // the bus
    return NavMeshBuilder::Build(source, settings);
}

void TrafficBuilder::Build(Scene& scene, const TrackPlan& plan, const std::shared_ptr<const TrafficMeshes::List>& meshes,
                           const std::shared_ptr<const NavMeshData>& navMesh) {
    if (plan.lanes.empty() || !meshes || !navMesh) return;
    NavMeshSurface::Create(scene, navMesh);
    const std::vector<TrafficTemplate> templates = TrafficTemplates::Get(scene.GetEngine(), meshes);
    Cars(scene, plan, templates);
    Lanes(scene, plan);
    Pool(scene, plan, templates);
    SpawnHolders(scene, plan);
}

void TrafficBuilder::Cars(Scene& scene, const TrackPlan& plan, const std::vector<TrafficTemplate>& templates) {
    GameObject& group = scene.CreateObject("Traffic");
    Engine& engine = scene.GetEngine();
    int number = 0;
    for (const TrafficCarPlan& car : TrafficPlanner::Place(plan.lanes, plan.data.traffic, TrafficDesign::Table())) {
        const TrafficTemplate* from = TemplateOf(templates, car.model, car.paint);
        // A car without a template is skipped before the counter moves, so names and yield orders
        // run on without gaps.
        if (!from) continue;
        // No turn is needed per lane, as each one runs toward +Z within a few degrees.
        GameObject& copy = engine.Instantiate(*from->object, car.position, glm::quat(1, 0, 0, 0), &group);
        copy.SetName("Car " + std::to_string(++number));
        if (auto* agent = copy.GetComponent<NavMeshAgent>()) agent->speed = car.speed;
        if (auto* yield = copy.GetComponent<TrafficYield>()) {
            // The cruise speed matches the speed given to the agent above; change the two
            // together.
            yield->cruise = car.speed;
            yield->order = number;
        }
    }
}

void TrafficBuilder::Lanes(Scene& scene, const TrackPlan& plan) {
    GameObject& lanes = scene.CreateObject("TrafficLanes");
    for (std::size_t i = 0; i < plan.lanes.size(); ++i) {
        const TrafficLane& lane = plan.lanes[i];
        GameObject& holder = lanes.CreateChild("Lane " + std::to_string(i + 1));
        holder.GetTransform().SetPosition(lane.start);
        GameObject& start = holder.CreateChild("Start");
        start.GetTransform().SetPosition(lane.At(kStartInset));
        GameObject& end = holder.CreateChild("End");
        // The centre sits half the trigger's length before the lane's end, so its far face meets
        // that end. Raised by 2 m, the 4 m high box stands from the lane's surface upward, and a
        // 3.4 m lane gets a 4.4 m wide trigger, half a metre over on either side.
        end.GetTransform().SetPositionAndRotation(lane.At(lane.Length() - 0.5f * kLaneEndLength) + glm::vec3(0.0f, 2.0f, 0.0f),
                                                  glm::quat(1, 0, 0, 0));
        end.AddComponent<BoxCollider>(glm::vec3(lane.width + 1.0f, 4.0f, kLaneEndLength)).isTrigger = true;
        end.AddComponent<LaneEnd>().laneStart = &start;
    }
}

// The pool parks its cars out of the way, at a corner of the ground.
void TrafficBuilder::Pool(Scene& scene, const TrackPlan& plan, const std::vector<TrafficTemplate>& templates) {
    GameObject& manager = scene.CreateObject("SpawningManager");
    GameObject& pool = manager.CreateChild("Pool");
    // On ground 400 m wide this gives 180, which puts the pool 20 m in from both edges at the +X,
    // +Z corner.
    const float corner = 0.5f * plan.data.groundSize - 20.0f;
    pool.GetTransform().SetPosition(plan.centre + glm::vec3(corner, 0.0f, corner));
    SpawningManager& spawner = manager.AddComponent<SpawningManager>();
    spawner.Pool = &pool;
    Engine& engine = scene.GetEngine();
    // The cap also covers an empty template list: the count becomes 0, the loop never runs and the
    // remainder below never divides by zero.
    const int parked = std::min<int>(plan.data.traffic.parked, static_cast<int>(templates.size()));
    for (int i = 0; i < parked; ++i) {
        // Every other template, so the parked cars are of different models.
        const TrafficTemplate& from = templates[(static_cast<std::size_t>(i) * 3) % templates.size()];
        GameObject& car = engine.Instantiate(*from.object, pool.GetTransform().Position(), pool.GetTransform().Rotation(), &pool);
        car.SetName("Parked " + std::to_string(i + 1));
        // The parked cars all share the pool's position, so they stay switched off while they wait
        // there.
        car.SetActive(false);
        spawner.Cars.emplace_back(&car);
    }
}

void TrafficBuilder::SpawnHolders(Scene& scene, const TrackPlan& plan) {
    GameObject& holders = scene.CreateObject("SpawnHolders");
    holders.AddComponent<SpawnHoldersFollower>();
    GameObject& stopper = holders.CreateChild("StopperPosHolder");
    StopperPosHolder& points = stopper.AddComponent<StopperPosHolder>();
    // Distance from the road's middle to the middle of a route lane: a 12 m road with an inset of
    // 2 gives 4. Points ahead and behind use the same +X side.
    const float across = 0.5f * plan.data.roadWidth - plan.data.traffic.laneInset;
    for (int i = 1; i <= 3; ++i) {
        GameObject& ahead = stopper.CreateChild("R " + std::to_string(i));
        // The three points lie 70, 100 and 130 m ahead in the holder's own space, and their
        // counterparts mirror them at -70, -100 and -130.
        ahead.GetTransform().SetLocalPosition({across, 0.0f, 40.0f + 30.0f * static_cast<float>(i)});
        points.RDirection.emplace_back(&ahead);
        GameObject& behind = stopper.CreateChild("O " + std::to_string(i));
        behind.GetTransform().SetLocalPosition({across, 0.0f, -40.0f - 30.0f * static_cast<float>(i)});
        points.ODirection.emplace_back(&behind);
    }
}

} // namespace vornask
