// Drive scene budgets: the simulation of one frame (everything but rendering) of each
// drive scene with the bot driving the player's car (goal under 1 ms median at 60
// frames a second), the background load of each drive scene (from the request until the
// scene is built), and a software-rendered 1280x720 frame of each drive at the three
// quality presets the settings offer (1, 3, 4) on llvmpipe with 2 threads, timed on the
// wall clock (llvmpipe works on threads of its own), with its triangles and draw calls.
#include <chrono>
#include <string>
#include <vector>

#include "BenchRun.h"
#include "drive/DriveUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Canvas.h"
#include "platform/vehicle/BotControl.h"

namespace vornask {
namespace {

using bench::FrameStatistics;
using bench::kStep;
using bench::Millis;

const char* const kScenes[] = {"MainGameScene", "MainGameSceneCity", "MainGameSceneCityBig"};

struct DriveRun : bench::GameRun {
    // Loads the drive at once, spawns the car and hands it to the bot.
    bool Drive(const std::string& scene, std::string& error) {
        engine.Scenes().LoadScene(scene);
        engine.Frame(kStep);
        engine.Frame(kStep);
        return BotControl::Set(engine, kPlayerTag, true, error);
    }
};

// One frame of the drive at 60 frames a second, after 5 s of driving to get up to speed.
void BM_DriveFrame(benchmark::State& state) {
    DriveRun run;
    std::string error;
    if (!run.Drive(kScenes[state.range(0)], error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 300; ++i) run.engine.Frame(kStep);
    bench::MeasureFrames(state, run.engine);
    state.SetLabel(kScenes[state.range(0)]);
}
// 60 s of driving: well inside the bot's lap, so every frame measured is of a car on the move.
BENCHMARK(BM_DriveFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// A background load, as the loading screen makes it: Prepare on a worker thread while
// frames run, then the scene built on the main thread. The first load of the process
// also builds the car line-up's meshes and the sounds (cold); later loads reuse them.
void BM_DriveSceneLoad(benchmark::State& state) {
    std::vector<double> loads;
    for (auto _ : state) {
        DriveRun run;
        double seconds = run.LoadInBackground(kScenes[state.range(0)]);
        state.SetIterationTime(seconds);
        loads.push_back(seconds * 1000.0);
    }
    // The first load of a process is cold when no drive was loaded before it.
    state.counters["first_ms"] = loads.front();
    state.counters["last_ms"] = loads.back();
    state.SetLabel(kScenes[state.range(0)]);
}
BENCHMARK(BM_DriveSceneLoad)->DenseRange(0, 2)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A finished 1280x720 frame of a drive, chase camera behind the bot's car; arguments:
// scene index, quality preset.
void BM_DriveRenderFrame(benchmark::State& state) {
    DriveRun run;
    std::string error;
    if (!run.Drive(kScenes[state.range(0)], error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int preset = static_cast<int>(state.range(1));
    bench::MeasureRenderFrames(state, run.engine, 300, preset);
    state.SetLabel(std::string(kScenes[state.range(0)]) + " preset " + std::to_string(preset));
}
BENCHMARK(BM_DriveRenderFrame)
    ->ArgsProduct({{0, 1, 2}, {1, 3, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(60);

// What each part of the frame costs: the drive frame at a preset with one part left out
// or made cheaper (the difference from "all" is that part's price); arguments: scene
// index, quality preset, row of kParts.
struct FramePart {
    const char* name;
    void (*adjust)(Engine& engine, QualityPreset& preset);
};
const FramePart kParts[] = {
    {"all", [](Engine&, QualityPreset&) {}},
    {"no shadows", [](Engine&, QualityPreset& p) { p.shadows = false; }},
    {"512 shadow map", [](Engine&, QualityPreset& p) { p.shadowResolution = 512; }},
    {"one shadow tap", [](Engine&, QualityPreset& p) { p.shadowFilterTaps = 1; }},
    {"no post effects", [](Engine&, QualityPreset& p) { p.postProcessing = false; }},
    {"no point lights", [](Engine&, QualityPreset& p) { p.maxPointLights = 0; }},
    {"render scale 0.8", [](Engine&, QualityPreset& p) { p.renderScale = 0.8f; }},
    {"geometry alone (render scale 0.1)", [](Engine&, QualityPreset& p) { p.renderScale = 0.1f; }},
    {"no edge smoothing", [](Engine&, QualityPreset& p) { p.smoothEdges = false; }},
    {"no sky",
     [](Engine& e, QualityPreset&) {
         for (Camera* camera : e.FindObjectsOfType<Camera>()) camera->clearFlags = CameraClear::SolidColor;
     }},
    {"no smoke",
     [](Engine& e, QualityPreset&) {
         for (ParticleSystem* smoke : e.FindObjectsOfType<ParticleSystem>()) smoke->SetEnabled(false);
     }},
    {"no HUD",
     [](Engine& e, QualityPreset&) {
         for (Canvas* canvas : e.FindObjectsOfType<Canvas>()) canvas->SetEnabled(false);
     }},
};

void BM_DriveRenderCost(benchmark::State& state) {
    DriveRun run;
    std::string error;
    if (!run.Drive(kScenes[state.range(0)], error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int level = static_cast<int>(state.range(1));
    const FramePart& part = kParts[state.range(2)];
    bench::MeasureRenderFrames(state, run.engine, 300, level, [&](Engine& engine) {
        QualityPreset preset = QualitySettings::Preset(level);
        part.adjust(engine, preset);
        QualitySettings::Of(engine).Tune(preset);
    });
    state.SetLabel(std::string(kScenes[state.range(0)]) + " preset " + std::to_string(level) + ": " + part.name);
}
BENCHMARK(BM_DriveRenderCost)
    ->ArgsProduct({{0, 1, 2}, {1, 4}, benchmark::CreateDenseRange(0, std::size(kParts) - 1, 1)})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(60);

} // namespace
} // namespace vornask

BENCHMARK_MAIN();
