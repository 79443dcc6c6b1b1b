// Garage budgets: the background load of the "Garage" scene (from the request until it
// is built; goal under 1 s), one frame of the garage's simulation and interface at 60
// frames a second with the car on the stand and the stat bars filling (goal under 1 ms),
// the same with the reward panels open and the video chain counting down (goal under
// 1 ms), the frames that open a reward panel (goal: none over 2 ms), and a
// software-rendered 1280x720 frame of the garage at quality preset 4 on llvmpipe with 2
// threads (reported as the median).
#include <time.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "BenchRun.h"
#include "flow/PlayerInventory.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/Clock.h"
#include "platform/services/DeviceInfo.h"
#include "platform/ui/Button.h"
#include "rewards/DateText.h"

namespace vornask {
namespace {

using bench::FrameStatistics;
using bench::kStep;
using bench::Millis;

// The main thread's processor time in milliseconds: unlike the wall clock it leaves out
// the time the thread waited while other programs of a busy machine ran.
double ThreadCpuMillis() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

// The 99th percentile, the worst and how many frames went over a budget, under `prefix`
// ("" for wall time, "cpu_" for the thread's processor time).
void BudgetCounters(benchmark::State& state, const char* prefix, std::vector<double> frames, double budgetMs) {
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    const std::string p = prefix;
    state.counters[p + "p99_ms"] = frames[frames.size() * 99 / 100];
    state.counters[p + "max_ms"] = frames.back();
    state.counters[p + "over_budget"] =
        static_cast<double>(std::count_if(frames.begin(), frames.end(), [budgetMs](double ms) { return ms > budgetMs; }));
}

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
    Button* ButtonAt(const std::string& path) const {
        GameObject* object = engine.FindByPath(path);
        return object ? object->GetComponent<Button>() : nullptr;
    }
    // A profile part-way through its rewards: day 3 of the calendar claimed two days ago,
    // the hourly bonus ten minutes ago, so opening reads and works out every stored time.
    void StoreRewardProgress() {
        using namespace std::chrono_literals;
        PrefStore* prefs = engine.GetServices().Get<PrefStore>();
        const Clock::TimePoint now = engine.GetServices().Get<Clock>()->UtcNow();
        prefs->SetInt("current_button", 4);
        prefs->SetString("date", DateText::Write(now - 48h));
        prefs->SetString("datetimeold", DateText::Write(now - 10min));
    }
    // Ads refused on the device: a video request is granted at once, so the video chain's
    // countdown runs without a video covering the garage.
    void RefuseAds() {
        DeviceInfo* device = engine.GetServices().Get<DeviceInfo>();
        device->OverrideOperatingSystem("Android OS 8.1.0");
        device->OverrideSystemMemory(1024);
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

// Opening a reward panel from its top-bar button: the press and the frame it lands in,
// and the two frames after it (the panel's components start in the next). Each
// iteration closes the panel first (not timed); the figure is the worst of the three.
void BM_RewardPanelOpen(benchmark::State& state, const char* open, const char* close) {
    GarageRun run;
    std::string error;
    if (!run.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    run.StoreRewardProgress();
    Button* opener = run.ButtonAt(open);
    Button* closer = run.ButtonAt(close);
    if (!opener || !closer) {
        state.SkipWithError("the garage has no reward panel buttons");
        return;
    }
    std::vector<double> worst, worstCpu;
    for (auto _ : state) {
        closer->Click();
        run.engine.Frame(kStep);
        double slowest = 0.0, slowestCpu = 0.0;
        for (int frame = 0; frame < 3; ++frame) {
            auto begin = std::chrono::steady_clock::now();
            const double cpuBegin = ThreadCpuMillis();
            if (frame == 0) opener->Click();
            run.engine.Frame(kStep);
            slowestCpu = std::max(slowestCpu, ThreadCpuMillis() - cpuBegin);
            slowest = std::max(slowest, Millis(std::chrono::steady_clock::now() - begin));
        }
        worst.push_back(slowest);
        worstCpu.push_back(slowestCpu);
    }
    BudgetCounters(state, "", worst, 2.0);
    BudgetCounters(state, "cpu_", worstCpu, 2.0);
    FrameStatistics(state, worst);
}
BENCHMARK_CAPTURE(BM_RewardPanelOpen, Daily, "GarageCanvas/BaseUI/TopBar/DailyButton", "GarageCanvas/DailyRewards/Close")
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_RewardPanelOpen, FreeCash, "GarageCanvas/BaseUI/TopBar/FreeCashButton", "GarageCanvas/FreeCash/Close")
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

// A garage frame with both reward panels open over the car and the video chain counting
// down (its repeating call fires once a second; a press every 30 s starts it again).
void BM_GarageFrameWithRewardPanels(benchmark::State& state) {
    GarageRun run;
    std::string error;
    if (!run.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    run.StoreRewardProgress();
    run.RefuseAds();
    Button* daily = run.ButtonAt("GarageCanvas/BaseUI/TopBar/DailyButton");
    Button* offers = run.ButtonAt("GarageCanvas/BaseUI/TopBar/FreeCashButton");
    if (!daily || !offers) {
        state.SkipWithError("the garage has no reward panel buttons");
        return;
    }
    daily->Click();
    offers->Click();
    run.engine.Frame(kStep);
    std::vector<Button*> chain;
    for (int i = 1; i <= 5; ++i) chain.push_back(run.ButtonAt("GarageCanvas/DailyRewards/Hourly/Video" + std::to_string(i)));
    std::vector<double> frames, cpu;
    long long frame = 0;
    for (auto _ : state) {
        if (frame++ % 1800 == 0)
            for (Button* video : chain)
                if (video && video->interactable) {
                    video->Click();
                    break;
                }
        auto begin = std::chrono::steady_clock::now();
        const double cpuBegin = ThreadCpuMillis();
        run.engine.Frame(kStep);
        cpu.push_back(ThreadCpuMillis() - cpuBegin);
        frames.push_back(Millis(std::chrono::steady_clock::now() - begin));
    }
    BudgetCounters(state, "", frames, 1.0);
    BudgetCounters(state, "cpu_", cpu, 1.0);
    FrameStatistics(state, frames);
}
BENCHMARK(BM_GarageFrameWithRewardPanels)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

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
BENCHMARK(BM_GarageRenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);

} // namespace
} // namespace vornask

BENCHMARK_MAIN();
