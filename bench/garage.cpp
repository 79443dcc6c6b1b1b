// Garage budgets: the background load of the "Garage" scene (from the request until it
// is built; goal under 1 s), one frame of the garage's simulation and interface at 60
// frames a second with the car on the stand and the stat bars filling (goal under 1 ms),
// and a software-rendered 1280x720 frame of the garage at quality preset 4 on llvmpipe
// with 2 threads (reported as the median).
#include <chrono>
#include <string>
#include <vector>

#include "BenchRun.h"
#include "flow/PlayerInventory.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace vornask {
namespace {

using bench::FrameStatistics;
using bench::kStep;
using bench::Millis;

// A run of the game with English already chosen.
struct GarageRun : bench::GameRun {
    GarageRun() {
        if (PlayerInventory* profile = PlayerInventory::Instance()) profile->SetLanguage(1);
    }
    // Loads the garage at once and leaves the main menu for the car on the stand.
    bool Open(std::string& error) {
        engine.Scenes().LoadScene("Garage");
        engine.Frame(kStep);
        engine.Frame(kStep);
        GameObject* play = engine.FindByPath("CanvasMainmenu/MainMenu/Column/Play");
        Button* button = play ? play->GetComponent<Button>() : nullptr;
        if (!button) {
            error = "the garage has no main-menu play button";
            return false;
        }
        button->Click();
        engine.Frame(kStep);
        return true;
    }
};

// As the loading screen makes it: Prepare on a worker thread while frames run, then the
// scene built on the main thread. The first load of a process also builds the cars',
// the room's and the rims' meshes (cold); later loads reuse them.
void BM_GarageSceneLoad(benchmark::State& state) {
    std::vector<double> loads;
    for (auto _ : state) {
        GarageRun run;
        double seconds = run.LoadInBackground("Garage");
        state.SetIterationTime(seconds);
        loads.push_back(seconds * 1000.0);
    }
    state.counters["first_ms"] = loads.front();
    state.counters["last_ms"] = loads.back();
}
BENCHMARK(BM_GarageSceneLoad)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// One frame of the garage: the car on the stand, the camera orbiting from drags now and
// then, a car switch every two seconds (spawn, status check, bars filling again).
void BM_GarageFrame(benchmark::State& state) {
    GarageRun run;
    std::string error;
    if (!run.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    GameObject* next = run.engine.FindByPath("GarageCanvas/BaseUI/NextCar");
    Button* switcher = next ? next->GetComponent<Button>() : nullptr;
    std::vector<double> frames;
    long long frame = 0;
    for (auto _ : state) {
        if (switcher && ++frame % 120 == 0) switcher->Click();
        auto begin = std::chrono::steady_clock::now();
        run.engine.Frame(kStep);
        frames.push_back(Millis(std::chrono::steady_clock::now() - begin));
    }
    FrameStatistics(state, frames);
}
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A finished 1280x720 frame of the garage seen from the camera's resting place.
void BM_GarageRenderFrame(benchmark::State& state) {
    GarageRun run;
    std::string error;
    if (!run.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench::MeasureRenderFrames(state, run.engine, 120); // the camera settles, the bars fill
}
BENCHMARK(BM_GarageRenderFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace vornask

BENCHMARK_MAIN();
