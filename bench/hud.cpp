// Drive information budgets: the HUD's read-outs with the minimap and the gate pointer
// (goal under 0.1 ms a frame, the map north up or turning with the car; the turning map's
// pictures are made once a drive), the run recorder's work with the ghost's poses (under
// 0.01 ms a frame), the ghost file of a 3-minute lap (under 200 KiB) and what drawing the
// read-outs adds to a software-rendered 1280x720 drive frame (at most 3 ms): the same
// drive rendered with them shown and hidden. All on the drift park with the bot driving.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "BenchRun.h"
#include "drive/DriveInfoHud.h"
#include "drive/GhostFile.h"
#include "drive/RunRecorder.h"
#include "drive/TurningMap.h"
#include "drive/DriveUtil.h"
#include "platform/vehicle/BotControl.h"

namespace vornask {
namespace {

using bench::FrameStatistics;
using bench::kStep;
using bench::Millis;

struct DriveRun : bench::GameRun {
    bool Drive(std::string& error) {
        engine.Scenes().LoadScene("MainGameScene");
        engine.Frame(kStep);
        engine.Frame(kStep);
        if (!BotControl::Set(engine, kPlayerTag, true, error)) return false;
        for (int i = 0; i < 300; ++i) engine.Frame(kStep); // up to speed, past the first gates
        return true;
    }
};

// Each iteration: a frame of the drive with `component` left out of the frame's hooks,
// then its own hook called once and timed.
template <class T, class Hook, class Prepare = void (*)(T&)> void TimeHook(benchmark::State& state, Hook hook, Prepare prepare = [](T&) {}) {
    DriveRun run;
    std::string error;
    if (!run.Drive(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    T* component = run.engine.FindObjectOfType<T>();
    if (!component) {
        state.SkipWithError("the drive has no such component");
        return;
    }
    component->SetEnabled(false);
    prepare(*component);
    std::vector<double> calls;
    for (auto _ : state) {
        run.engine.Frame(kStep);
        auto begin = std::chrono::steady_clock::now();
        hook(*component);
        calls.push_back(Millis(std::chrono::steady_clock::now() - begin));
    }
    FrameStatistics(state, calls);
}

// The HUD's read-outs: gate, timer, difference, drift gauges, minimap markers, traffic
// dots and the edge pointer.
void BM_HudUpdate(benchmark::State& state) {
    TimeHook<DriveInfoHud>(state, [](DriveInfoHud& hud) { hud.LateUpdate(); });
}
BENCHMARK(BM_HudUpdate)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// The same with the minimap turning with the car (its pictures made before the timing:
// that is once a drive, at the first frame that turns it).
void BM_HudUpdateTurningMap(benchmark::State& state) {
    TimeHook<DriveInfoHud>(
        state, [](DriveInfoHud& hud) { hud.LateUpdate(); },
        [](DriveInfoHud& hud) {
            hud.turning = true;
            hud.LateUpdate();
        });
}
BENCHMARK(BM_HudUpdateTurningMap)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// Making the turning map's pictures from the drift park's map.
void BM_TurningMapBuild(benchmark::State& state) {
    DriveRun run;
    std::string error;
    if (!run.Drive(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    DriveInfoHud* hud = run.engine.FindObjectOfType<DriveInfoHud>();
    if (!hud || !hud->turnSource) {
        state.SkipWithError("the drive has no turning map");
        return;
    }
    for (auto _ : state) {
        TurningMap map(*hud->turnSource);
        benchmark::DoNotOptimize(map.Picture(0));
    }
    state.counters["memory_MiB"] = TurningMap::kTurns * TurningMap::kPixels * TurningMap::kPixels * 4.0 / (1024.0 * 1024.0);
}
BENCHMARK(BM_TurningMapBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

// The recorder's frame: the lap clock, the distance, the drift and gate tracking, the
// plot point and the ghost pose.
void BM_RecorderUpdate(benchmark::State& state) {
    TimeHook<RunRecorder>(state, [](RunRecorder& recorder) { recorder.Update(); });
}
BENCHMARK(BM_RecorderUpdate)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// A 3-minute lap at the recorder's 20 Hz with its 18 gate times: the file's size, and
// the time to write it to bytes and read it back.
void BM_GhostFile(benchmark::State& state) {
    GhostLap lap;
    lap.track = "MainGameSceneCityBig";
    lap.lapTime = 180.0f;
    lap.sampleStep = RunRecorder::kGhostStep;
    for (int i = 0; i < static_cast<int>(180.0f / RunRecorder::kGhostStep); ++i)
        lap.poses.push_back({{i * 0.9f, 0.3f, i * -0.4f}, glm::angleAxis(i * 0.01f, glm::vec3(0.0f, 1.0f, 0.0f))});
    for (int gate = 1; gate <= 18; ++gate) lap.gateTimes.push_back(gate * 9.5f);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<unsigned char> encoded = GhostFile::Encode(lap);
        std::string why;
        auto read = GhostFile::Decode(encoded, lap.track, why);
        benchmark::DoNotOptimize(read);
        bytes = encoded.size();
    }
    state.counters["file_KiB"] = static_cast<double>(bytes) / 1024.0;
    state.counters["budget_KiB"] = 200.0;
}
BENCHMARK(BM_GhostFile)->Unit(benchmark::kMillisecond);

// Finished 1280x720 frames of the drive, the read-outs shown and hidden in turn (the
// machine is shared, so A/B frames interleaved see the same load): the difference of the
// two medians is what drawing them costs.
void BM_HudRenderFrame(benchmark::State& state) {
    DriveRun run;
    std::string error;
    if (!run.Drive(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    DriveInfoHud* hud = run.engine.FindObjectOfType<DriveInfoHud>();
    OffscreenRenderer renderer;
    if (!hud || !renderer.Start(error)) {
        state.SkipWithError(hud ? error.c_str() : "the drive has no read-outs");
        return;
    }
    QualitySettings::Of(run.engine).SetQualityLevel(4);
    renderer.Frame(run.engine, 1280, 720, error); // the first frame uploads the meshes
    std::vector<double> shown, hidden;
    bool show = false;
    for (auto _ : state) {
        show = !show;
        hud->GetGameObject().SetActive(show);
        run.engine.Frame(kStep);
        auto begin = std::chrono::steady_clock::now();
        if (!renderer.Frame(run.engine, 1280, 720, error)) state.SkipWithError(error.c_str());
        (show ? shown : hidden).push_back(Millis(std::chrono::steady_clock::now() - begin));
    }
    auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double a = median(shown), b = median(hidden);
    state.counters["shown_ms"] = a;
    state.counters["hidden_ms"] = b;
    state.counters["cost_ms"] = a - b;
}
BENCHMARK(BM_HudRenderFrame)->Unit(benchmark::kMillisecond)->Iterations(400);

} // namespace
} // namespace vornask

BENCHMARK_MAIN();
