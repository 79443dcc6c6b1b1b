#pragma once
// What the game-scene benchmarks share: a run of the game in a scratch data directory
// set up as the game sets one up (services, the persistent objects, every scene recipe),
// and the frame-time counters they report (median, p90 and worst, in milliseconds).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/GameServices.h"
#include "content/SceneCatalog.h"
#include "content/flow/PersistentObjects.h"
#include "platform/core/Engine.h"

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

    std::string dataDir;
    Engine engine;
};

inline double Millis(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

inline void FrameStatistics(benchmark::State& state, std::vector<double>& frames) {
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p90_ms"] = frames[frames.size() * 9 / 10];
    state.counters["max_ms"] = frames.back();
}

} // namespace vornask::bench
