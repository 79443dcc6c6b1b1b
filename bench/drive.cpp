// Drive scene budgets: the simulation of one frame (everything but rendering) of each
// drive scene with the bot driving the player's car (goal under 1 ms median at 60
// frames a second), the background load of each drive scene (from the request until the
// scene is built), and a software-rendered 1280x720 frame of a drive at quality preset 4
// on llvmpipe with 2 threads.
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "BenchRun.h"
#include "platform/core/Log.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/QualitySettings.h"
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
        return BotControl::Set(engine, true, error);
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
    std::vector<double> frames;
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        run.engine.Frame(kStep);
        frames.push_back(Millis(std::chrono::steady_clock::now() - begin));
    }
    FrameStatistics(state, frames);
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
        auto begin = std::chrono::steady_clock::now();
        auto load = run.engine.Scenes().LoadSceneAsync(kScenes[state.range(0)]);
        while (!load->IsDone()) {
            run.engine.Frame(kStep);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(seconds);
        loads.push_back(seconds * 1000.0);
    }
    // The first load of a process is cold when no drive was loaded before it.
    state.counters["first_ms"] = loads.front();
    state.counters["last_ms"] = loads.back();
    state.SetLabel(kScenes[state.range(0)]);
}
BENCHMARK(BM_DriveSceneLoad)->DenseRange(0, 2)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A finished 1280x720 frame of a drive, chase camera behind the bot's car.
void BM_DriveRenderFrame(benchmark::State& state) {
    DriveRun run;
    std::string error;
    if (!run.Drive(kScenes[state.range(0)], error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    QualitySettings::Of(run.engine).SetQualityLevel(4);
    for (int i = 0; i < 300; ++i) run.engine.Frame(kStep);
    OffscreenRenderer renderer;
    if (!renderer.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    renderer.Frame(run.engine, 1280, 720, error); // the first frame uploads the meshes
    std::vector<double> frames;
    for (auto _ : state) {
        run.engine.Frame(kStep);
        auto begin = std::chrono::steady_clock::now();
        if (!renderer.Frame(run.engine, 1280, 720, error)) state.SkipWithError(error.c_str());
        frames.push_back(Millis(std::chrono::steady_clock::now() - begin));
    }
    FrameStatistics(state, frames);
    state.counters["drawCalls"] = renderer.GetRenderer().Stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.GetRenderer().Stats().triangles);
    state.SetLabel(kScenes[state.range(0)]);
}
BENCHMARK(BM_DriveRenderFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace vornask

// Before any GL context exists: llvmpipe with two threads unless told otherwise; the log
// stays off the terminal (the scorer writes a diagnostic line every frame).
const bool kSetUp = [] {
    setenv("LP_NUM_THREADS", "2", 0);
    vornask::Log::SetStderr(false);
    vornask::Log::SetLevel(vornask::LogLevel::Warning);
    return true;
}();

BENCHMARK_MAIN();
