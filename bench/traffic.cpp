// Street life budgets, on the big city (release):
//   BM_TrafficNavMesh           the lanes' navigation mesh, as the Prepare step builds it
//                               (goal under 300 ms)
//   BM_CityDriveFrame/1, /0     one frame's simulation (everything but rendering) with the
//                               bot driving, with all the traffic and pedestrians and with
//                               them switched off (goal under 2 ms with them)
//   BM_SixteenPedestriansFalling one frame's simulation while 16 of the town's pedestrians
//                               fall as ragdolls at once, the drive going on (goal under 3 ms)
//   BM_CityRenderFrame/1, /0    a software-rendered 1280x720 frame at quality preset 1 with
//                               and without them (goal: no more than 15 % slower with them)
#include <chrono>
#include <string>
#include <vector>

#include "BenchRun.h"
#include "content/tracks/TrackLoader.h"
#include "content/tracks/TrackMesher.h"
#include "content/traffic/TrafficBuilder.h"
#include "drive/RagdollSwitcher.h"
#include "drive/DriveUtil.h"
#include "platform/vehicle/BotControl.h"

namespace vornask {
namespace {

using bench::FrameStatistics;
using bench::kStep;
using bench::Millis;

constexpr const char* kCity = "MainGameSceneCityBig";

struct CityRun : bench::GameRun {
    // Loads the big city at once, spawns the car and hands it to the bot; without street
    // life, the traffic, the lanes' ends and every pedestrian group are switched off.
    bool Drive(bool streetLife, std::string& error) {
        engine.Scenes().LoadScene(kCity);
        engine.Frame(kStep);
        if (!streetLife) {
            for (const char* root : {"Traffic", "TrafficLanes"})
                if (GameObject* object = engine.FindByPath(root)) object->SetActive(false);
            for (GameObject* group : engine.FindAllWithTag("PedsHolder")) group->SetActive(false);
        }
        engine.Frame(kStep);
        return BotControl::Set(engine, kPlayerTag, true, error);
    }
};

void BM_TrafficNavMesh(benchmark::State& state) {
    const TrackPlan plan = TrackMesher::Plan(TrackLoader::LoadFile(TrackLoader::TrackFile("city_loop.json")), "city_loop.json");
    std::size_t polygons = 0;
    for (auto _ : state) {
        auto mesh = TrafficBuilder::NavMesh(plan);
        polygons = static_cast<std::size_t>(mesh->Stats().polygons);
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["lanes"] = static_cast<double>(plan.lanes.size());
    state.counters["polygons"] = static_cast<double>(polygons);
}
BENCHMARK(BM_TrafficNavMesh)->Unit(benchmark::kMillisecond)->UseRealTime();

// 60 s of driving after 5 s to get up to speed, a frame an iteration.
void BM_CityDriveFrame(benchmark::State& state) {
    CityRun run;
    std::string error;
    if (!run.Drive(state.range(0) != 0, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 300; ++i) run.engine.Frame(kStep);
    bench::MeasureFrames(state, run.engine);
    state.counters["traffic"] = static_cast<double>(run.engine.FindAllWithTag("Traffic").size());
    state.SetLabel(state.range(0) ? "with traffic and pedestrians" : "without");
}
BENCHMARK(BM_CityDriveFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// Sixteen pedestrians, woken in their groups, knocked down at once every 2 s while the bot
// drives on: every measured frame has ragdolls falling or landing. Between falls (untimed)
// the fallen ragdolls go and the sixteen stand again, so each fall is of sixteen alone.
void BM_SixteenPedestriansFalling(benchmark::State& state) {
    CityRun run;
    std::string error;
    if (!run.Drive(true, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<RagdollSwitcher*> pedestrians;
    if (GameObject* zones = run.engine.FindByPath("Zones"))
        for (std::size_t i = 0; i < zones->ChildCount() && pedestrians.size() < 16; ++i) {
            GameObject& group = zones->Child(i);
            if (!group.CompareTag("PedsHolder")) continue;
            group.SetActive(true);
            for (std::size_t p = 0; p < group.ChildCount() && pedestrians.size() < 16; ++p)
                if (auto* ped = group.Child(p).GetComponent<RagdollSwitcher>()) pedestrians.push_back(ped);
        }
    if (pedestrians.size() < 16) {
        state.SkipWithError("fewer than 16 pedestrians");
        return;
    }
    constexpr int kFramesPerFall = 120;
    int frame = kFramesPerFall;
    bool fallen = false;
    std::vector<double> frames;
    for (auto _ : state) {
        if (frame == kFramesPerFall) {
            state.PauseTiming();
            for (RagdollSwitcher* ped : pedestrians) {
                if (fallen) {
                    run.engine.Destroy(*ped->RagdollPed);
                    ped->ResetRagdollAndObjects();
                }
            }
            if (fallen) run.engine.Frame(kStep); // the fallen ones go
            for (RagdollSwitcher* ped : pedestrians) ped->Switch();
            fallen = true;
            frame = 0;
            state.ResumeTiming();
        }
        auto begin = std::chrono::steady_clock::now();
        run.engine.Frame(kStep);
        frames.push_back(Millis(std::chrono::steady_clock::now() - begin));
        ++frame;
    }
    FrameStatistics(state, frames);
}
BENCHMARK(BM_SixteenPedestriansFalling)->Unit(benchmark::kMicrosecond)->Iterations(360);

// The chase camera behind the bot's car, 5 s into the drive.
void BM_CityRenderFrame(benchmark::State& state) {
    CityRun run;
    std::string error;
    if (!run.Drive(state.range(0) != 0, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench::MeasureRenderFrames(state, run.engine, 300, 1);
    state.SetLabel(state.range(0) ? "with traffic and pedestrians" : "without");
}
// The same 300 frames of the drive either way, so both measure the same views.
BENCHMARK(BM_CityRenderFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace
} // namespace vornask

BENCHMARK_MAIN();
