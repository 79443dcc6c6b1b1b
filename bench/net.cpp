// Web client: WebClient::Poll runs once a frame, so it must cost next to nothing.
// Budgets: under 5 us with nothing in flight; under 50 us with 10 requests in flight to
// a slow loopback server; and no single poll over 2 ms while 10 fetches of 64 KiB bodies
// run from start to finish, or while a 1024x1024 image is fetched and decoded.
// On loopback the kernel's TCP work for both ends runs inside the poll's system calls,
// so these figures are higher than they would be against a remote server.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ImageBytes.h"
#include "LoopbackHttpServer.h"
#include "platform/core/Log.h"
#include "platform/net/WebClient.h"

namespace {

using namespace vornask;
using Clock = std::chrono::steady_clock;
using Requests = std::vector<std::shared_ptr<WebRequest>>;

constexpr int kRequests = 10;

bool AllDone(const Requests& requests) {
    return std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->IsDone(); });
}

void PollIdle(benchmark::State& state) {
    Log::SetLevel(LogLevel::Warning);
    WebClient client;
    for (auto _ : state) client.Poll();
}

// Ten requests connected and waiting on answers that do not come during the run.
void PollTenInFlight(benchmark::State& state) {
    Log::SetLevel(LogLevel::Warning);
    test::LoopbackHttpServer server;
    server.Slow("/slow", test::LoopbackHttpServer::kMaxDelaySeconds, "late");
    WebClientSettings settings;
    settings.timeoutSeconds = 120.0;
    WebClient client(settings);
    Requests requests;
    for (int i = 0; i < kRequests; ++i) requests.push_back(client.GetText(server.Url("/slow")));
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (server.Hits("/slow") < kRequests && Clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (server.Hits("/slow") < kRequests) {
        state.SkipWithError("the requests did not reach the server");
        return;
    }
    for (auto _ : state) client.Poll();
    if (client.InFlight() != kRequests) state.SkipWithError("requests ended during the run");
}

// Polls once a "frame" (1 ms apart) until the requests are done; the iteration's time is
// the polls' alone, and the worst single poll is kept.
struct FrameLoop {
    double worst = 0.0; // seconds
    long polls = 0;

    bool Run(benchmark::State& state, WebClient& client, const Requests& requests) {
        double spent = 0.0;
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!AllDone(requests) && Clock::now() < deadline) {
            const auto start = Clock::now();
            client.Poll();
            const double took = std::chrono::duration<double>(Clock::now() - start).count();
            spent += took;
            worst = std::max(worst, took);
            ++polls;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        state.SetIterationTime(spent);
        return std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->IsDone() && !r->IsNetworkError(); });
    }
    void Report(benchmark::State& state) const {
        state.counters["worst_poll_us"] = worst * 1e6;
        state.counters["polls_per_run"] = static_cast<double>(polls) / static_cast<double>(state.iterations());
    }
};

// A game fetching ten 64 KiB documents at once, from start to end.
void PollThroughTenFetches(benchmark::State& state) {
    Log::SetLevel(LogLevel::Warning);
    test::LoopbackHttpServer server;
    server.Slow("/doc", 0.02, std::string(64 * 1024 - 1, 'x'));
    WebClient client;
    FrameLoop frames;
    for (auto _ : state) {
        Requests requests;
        for (int i = 0; i < kRequests; ++i) requests.push_back(client.GetText(server.Url("/doc")));
        if (!frames.Run(state, client, requests)) state.SkipWithError("a fetch failed");
    }
    frames.Report(state);
}

// A 1024x1024 PNG: received in the polls, decoded off the main thread.
void PollThroughImageFetch(benchmark::State& state) {
    Log::SetLevel(LogLevel::Warning);
    constexpr int kSide = 1024;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide) * kSide * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 12));
    test::LoopbackHttpServer server;
    server.Png("/image.png", test::EncodePng(kSide, kSide, pixels));
    WebClient client;
    FrameLoop frames;
    for (auto _ : state) {
        if (!frames.Run(state, client, {client.GetImage(server.Url("/image.png"))})) state.SkipWithError("the fetch failed");
    }
    frames.Report(state);
}

BENCHMARK(PollIdle)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK(PollTenInFlight)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK(PollThroughTenFetches)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(20)->Repetitions(3)
    ->DisplayAggregatesOnly();
BENCHMARK(PollThroughImageFetch)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(10)->Repetitions(3)
    ->DisplayAggregatesOnly();

} // namespace

BENCHMARK_MAIN();
