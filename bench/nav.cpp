// Navigation costs: the navigation mesh of the big city's drivable surfaces (the road,
// its junction streets and pavements, as TrackMesher makes them), on the worker threads
// a scene's preparation gives it and on one; and one fixed step of a crowd of 40 agents
// driving round that city.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include "content/tracks/TrackLoader.h"
#include "content/tracks/TrackMesher.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSurface.h"

namespace vornask {
namespace {

constexpr float kFixedStep = 0.02f; // seconds: one frame of this length runs one fixed step
constexpr int kAgents = 40;
constexpr float kLookAhead = 40.0f; // metres along the route to each next destination

void QuietLog() {
    Log::SetStderr(false);
    Log::SetLevel(LogLevel::Error);
}

// The big city's plan, worked out once.
const TrackPlan& CityBig() {
    static const TrackPlan plan = [] {
        const std::string file = "city_loop.json";
        return TrackMesher::Plan(TrackLoader::LoadFile(TrackLoader::TrackFile(file)), file);
    }();
    return plan;
}

NavMeshSource CitySource() {
    NavMeshSource source;
    source.AddTriangles(CityBig().road->Vertices(), CityBig().road->Indices());
    return source;
}

// range(0): worker threads (0: one per core, at most 8).
void BM_NavMeshCityBig(benchmark::State& state) {
    QuietLog();
    const NavMeshSource source = CitySource();
    NavMeshSettings settings;
    settings.threads = static_cast<int>(state.range(0));
    std::shared_ptr<const NavMeshData> mesh;
    for (auto _ : state) {
        mesh = NavMeshBuilder::Build(source, settings);
        benchmark::DoNotOptimize(mesh.get());
    }
    state.counters["triangles"] = static_cast<double>(source.TriangleCount());
    state.counters["tiles"] = mesh->Stats().tiles;
    state.counters["polygons"] = mesh->Stats().polygons;
    state.counters["threads"] = mesh->Stats().threads;
}
BENCHMARK(BM_NavMeshCityBig)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Drives its agent round the city's loop: a new destination kLookAhead further along
// the route each time it gets within 0.5 m of the last one.
class RouteFollower : public Component {
    VORNASK_COMPONENT(RouteFollower)
public:
    const std::vector<glm::vec3>* route = nullptr;
    std::size_t next = 0;
    float lateral = 0.0f; // metres right of the route

    void Update() override {
        NavMeshAgent* agent = GetComponent<NavMeshAgent>();
        if (!agent || !route || agent->pathPending || (agent->hasPath && agent->remainingDistance >= 0.5f)) return;
        float along = 0.0f;
        while (along < kLookAhead) {
            const std::size_t after = (next + 1) % route->size();
            along += glm::distance((*route)[next], (*route)[after]);
            next = after;
        }
        agent->SetDestination(Point(next));
    }

    glm::vec3 Point(std::size_t i) const {
        const glm::vec3 a = (*route)[i], b = (*route)[(i + 1) % route->size()];
        const glm::vec3 tangent = glm::normalize(b - a);
        return a + glm::vec3(tangent.z, 0.0f, -tangent.x) * lateral;
    }
};

// 40 agents spread round the loop, driving on (no braking), each frame one fixed step.
void BM_CrowdStep40(benchmark::State& state) {
    QuietLog();
    const std::vector<glm::vec3>& route = CityBig().botRoute;
    auto mesh = NavMeshBuilder::Build(CitySource());
    Engine engine;
    engine.CreateObject("NavMesh").AddComponent<NavMeshSurface>(mesh);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        GameObject& car = engine.CreateObject("Traffic " + std::to_string(i));
        RouteFollower& follower = car.AddComponent<RouteFollower>();
        follower.route = &route;
        follower.next = route.size() * static_cast<std::size_t>(i) / kAgents;
        follower.lateral = i % 2 ? 3.5f : -3.5f;
        car.GetTransform().SetPosition(follower.Point(follower.next));
        NavMeshAgent& agent = car.AddComponent<NavMeshAgent>();
        agent.speed = 9.0f;
        agent.acceleration = 6.0f;
        agent.radius = 1.1f;
        agent.autoBraking = false;
        agents.push_back(&agent);
    }
    for (int i = 0; i < 250; ++i) engine.Frame(kFixedStep); // everyone under way
    int moving = 0, samples = 0;
    for (auto _ : state) {
        engine.Frame(kFixedStep);
        for (const NavMeshAgent* agent : agents) moving += glm::length(agent->velocity) > 2.0f;
        samples += kAgents;
    }
    state.counters["movingShare"] = samples ? static_cast<double>(moving) / samples : 0.0;
    state.counters["onMesh"] = static_cast<double>(std::count_if(agents.begin(), agents.end(), [](auto* a) { return a->isOnNavMesh; }));
}
BENCHMARK(BM_CrowdStep40)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornask

BENCHMARK_MAIN();
