// Preference stores: an UpdateCash-like read + write of an integer (budget: under
// 100 us median) and a GetInt (budget: under 10 us), on the plain and the encrypted
// store, in a profile of realistic size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PrefDatabase.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/SecurePrefStore.h"

namespace {

using namespace vornask;

constexpr int kOtherKeys = 200; // settings, unlocks and records beside the cash

// A profile in a fresh directory under /tmp, removed afterwards.
class BenchProfile {
public:
    BenchProfile() {
        std::string pattern = "/tmp/vornask-bench-prefs-XXXXXX";
        mRoot = ::mkdtemp(pattern.data()) ? pattern : std::string();
        mDatabase = std::make_shared<PrefDatabase>(mRoot + "/data");
        mPlain = std::make_unique<PrefStore>(mDatabase);
        mSecure = std::make_unique<SecurePrefStore>(mDatabase);
        for (int i = 0; i < kOtherKeys; ++i) {
            mPlain->SetInt("setting." + std::to_string(i), i);
            mSecure->SetInt("unlock." + std::to_string(i), i);
        }
    }
    ~BenchProfile() {
        mSecure.reset();
        mPlain.reset();
        mDatabase.reset();
        std::error_code ec;
        std::filesystem::remove_all(mRoot, ec);
    }
    PrefStorage& Store(bool secure) { return secure ? static_cast<PrefStorage&>(*mSecure) : *mPlain; }

private:
    std::string mRoot;
    std::shared_ptr<PrefDatabase> mDatabase;
    std::unique_ptr<PrefStore> mPlain;
    std::unique_ptr<SecurePrefStore> mSecure;
};

// Per-call latency percentiles: the budgets are for a typical call, and the odd WAL
// checkpoint (with its fsync) lifts the mean above it.
class CallTimes {
public:
    using Clock = std::chrono::steady_clock;

    void Add(Clock::time_point start) {
        mMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    void Report(benchmark::State& state) {
        if (mMicros.empty()) return;
        std::sort(mMicros.begin(), mMicros.end());
        state.counters["p50_us"] = mMicros[mMicros.size() / 2];
        state.counters["p99_us"] = mMicros[mMicros.size() * 99 / 100];
    }

private:
    std::vector<double> mMicros;
};

void UpdateCash(benchmark::State& state, bool secure) {
    Log::SetLevel(LogLevel::Warning);
    BenchProfile profile;
    PrefStorage& store = profile.Store(secure);
    store.SetInt("cash", 0);
    CallTimes times;
    for (auto _ : state) {
        auto start = CallTimes::Clock::now();
        std::int32_t cash = store.GetInt("cash");
        if (!store.SetInt("cash", cash + 1)) state.SkipWithError("SetInt failed");
        times.Add(start);
    }
    times.Report(state);
    if (store.GetInt("cash") != static_cast<std::int32_t>(state.iterations())) state.SkipWithError("lost updates");
}

void GetInt(benchmark::State& state, bool secure) {
    Log::SetLevel(LogLevel::Warning);
    BenchProfile profile;
    PrefStorage& store = profile.Store(secure);
    store.SetInt("cash", 1234);
    CallTimes times;
    for (auto _ : state) {
        auto start = CallTimes::Clock::now();
        benchmark::DoNotOptimize(store.GetInt("cash"));
        times.Add(start);
    }
    times.Report(state);
}

BENCHMARK_CAPTURE(UpdateCash, Plain, false)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK_CAPTURE(UpdateCash, Secure, true)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK_CAPTURE(GetInt, Plain, false)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK_CAPTURE(GetInt, Secure, true)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly();

} // namespace

BENCHMARK_MAIN();
