// Audio costs inside the frame: bringing playing 3D sources up to date and mixing the
// null output (what a headless drive pays each frame), and synthesizing the clips.
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/EngineSound.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace vornask {
namespace {

constexpr float kFrameStep = 1.0f / 60.0f; // seconds

void QuietLog() {
    Log::SetStderr(false);
    Log::SetLevel(LogLevel::Error);
}

// range(0) moving 3D sources (looping), plus one engine sound whose revs change.
void BM_AudioFrame(benchmark::State& state) {
    QuietLog();
    Engine engine;
    AudioSystem::Install(engine, {AudioOutputChoice::Null});
    auto clip = ClipSynth::SquealLoop();
    std::vector<AudioSource*> sources;
    for (int i = 0; i < state.range(0); ++i) {
        auto& source = engine.CreateObject("Source " + std::to_string(i)).AddComponent<AudioSource>();
        source.clip = clip;
        source.loop = true;
        source.spatialBlend = 1.0f;
        source.Play();
        sources.push_back(&source);
    }
    auto& car = engine.CreateObject("Car").AddComponent<EngineSound>();
    float t = 0.0f;
    for (auto _ : state) {
        t += kFrameStep;
        car.rpm = 3000.0f + 2000.0f * std::sin(t);
        for (std::size_t i = 0; i < sources.size(); ++i)
            sources[i]->GetTransform().SetPosition({10.0f * std::sin(t + i), 0.0f, 10.0f * std::cos(t + i)});
        engine.Frame(kFrameStep);
    }
}
BENCHMARK(BM_AudioFrame)->Arg(0)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_SynthesizeDriveMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ClipSynth::DriveMusic());
}
BENCHMARK(BM_SynthesizeDriveMusic)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vornask

BENCHMARK_MAIN();
