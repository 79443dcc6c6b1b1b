#pragma once
// What the game-scene benchmarks share: a run of the game in a scratch data directory
// set up as the game sets one up (services, the persistent objects, every scene recipe),
// the frame-time counters they report (median, p90 and worst, in milliseconds), and the
// measurement of finished 1280x720 frames at a quality preset (4 unless told).
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/GameServices.h"
#include "content/SceneCatalog.h"
#include "content/flow/PersistentObjects.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/QualitySettings.h"

namespace vornask::bench {

constexpr float kStep = 1.0f / 60.0f; // seconds: a frame at 60 frames a second


struct GameRun {
    GameRun() {
        char pattern[] = "/tmp/vornask-bench-XXXXXX";
        dataDir = mkdtemp(pattern) ? pattern : "/tmp";
        GameServices::Install(engine, dataDir);
        PersistentObjects::Create(engine);
        SceneCatalog::RegisterAll(engine.Scenes());
    }
    ~GameRun() {
        std::error_code ec;
        if (dataDir != "/tmp") std::filesystem::remove_all(dataDir, ec);
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // A background load as the loading screen makes it: Prepare on a worker thread while
    // frames run, then the scene built on the main thread. Seconds from the request until
    // the scene is built.
    double LoadInBackground(const std::string& scene) {
        auto begin = std::chrono::steady_clock::now();
        auto load = engine.Scenes().LoadSceneAsync(scene);
        while (!load->IsDone()) {
            engine.Frame(kStep);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }

    std::string dataDir;
    Engine engine;
};

inline double Millis(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The processor time of every thread of the process so far, in milliseconds: llvmpipe's
// threads as well as ours, so it tells the work a frame takes apart from how busy the
// machine is.
inline double ProcessCpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline void FrameStatistics(benchmark::State& state, std::vector<double>& frames) {
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p90_ms"] = frames[frames.size() * 9 / 10];
    state.counters["max_ms"] = frames.back();
}

// Each iteration runs one frame of `engine` at 60 frames a second and times it; the
// median, p90 and worst go in the state's counters.
inline void MeasureFrames(benchmark::State& state, Engine& engine) {
    std::vector<double> frames;
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        engine.Frame(kStep);
        frames.push_back(Millis(std::chrono::steady_clock::now() - begin));
    }
    FrameStatistics(state, frames);
}

// Frames of a scene already loaded and set going: `settle` frames at `preset` first (the
// camera arrives, the car gets up to speed), then each iteration runs a frame and times
// its 1280x720 render offscreen; work_ms is the processor time of all threads a render
// takes, on average (steadier than the wall clock on a busy machine). `adjust`, when given, runs once after the settling frames
// (to tune the preset or switch a part of the scene off).
inline void MeasureRenderFrames(benchmark::State& state, Engine& engine, int settle, int preset = 4,
                                const std::function<void(Engine&)>& adjust = {}) {
    QualitySettings::Of(engine).SetQualityLevel(preset);
    for (int i = 0; i < settle; ++i) engine.Frame(kStep);
    if (adjust) adjust(engine);
    std::string error;
    OffscreenRenderer renderer;
    if (!renderer.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    renderer.Frame(engine, 1280, 720, error); // the first frame uploads the meshes
    std::vector<double> frames;
    double work = 0.0; // milliseconds of processor time
    for (auto _ : state) {
        engine.Frame(kStep);
        auto begin = std::chrono::steady_clock::now();
        const double cpuBegin = ProcessCpuMillis();
        if (!renderer.Frame(engine, 1280, 720, error)) state.SkipWithError(error.c_str());
        work += ProcessCpuMillis() - cpuBegin;
        frames.push_back(Millis(std::chrono::steady_clock::now() - begin));
    }
    if (!frames.empty()) state.counters["work_ms"] = work / static_cast<double>(frames.size());
    FrameStatistics(state, frames);
    state.counters["drawCalls"] = renderer.GetRenderer().Stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.GetRenderer().Stats().triangles);
}

// Before any GL context exists: llvmpipe with two threads unless told otherwise; the log
// stays off the terminal (the drive's scorer writes a diagnostic line every frame).
inline const bool kSetUp = [] {
    setenv("LP_NUM_THREADS", "2", 0);
    Log::SetStderr(false);
    Log::SetLevel(LogLevel::Warning);
    return true;
}();

} // namespace vornask::bench
