// Ad overlay budget: a garage frame (simulation and interface, no rendering) while a
// rewarded video or an interstitial covers the screen; goal under 1 ms. The overlay
// animates (progress bar, pulse, countdown text) and the game beneath it is paused.
#include <chrono>
#include <string>
#include <vector>

#include "BenchRun.h"
#include "flow/PlayerInventory.h"
#include "platform/ads/AdSimulation.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "rewards/AdCalls.h"

namespace vornask {
namespace {

using bench::kStep;

struct AdRun : bench::GameRun {
    AdRun() {
        AdServiceOptions ads;
        ads.settings = {"fill=1", "init=0", "latency=0.05", "video=100000", "close=0"};
        GameServices::InstallAds(engine, ads);
        if (PlayerInventory* profile = PlayerInventory::Instance()) profile->SetLanguage(1);
        engine.Scenes().LoadScene("Garage");
        for (int i = 0; i < 30; ++i) engine.Frame(kStep); // the networks start and load
    }
};

void BM_FrameUnderRewardedVideo(benchmark::State& state) {
    AdRun run;
    AdCalls* ads = AdCalls::instance->Get();
    if (ads) ads->RewardVideo("CASH 500");
    run.engine.Frame(kStep);
    if (!ads || !ads->LastRequestStartedVideo()) {
        state.SkipWithError("no rewarded video started");
        return;
    }
    bench::MeasureFrames(state, run.engine);
}
BENCHMARK(BM_FrameUnderRewardedVideo)->Unit(benchmark::kMicrosecond);

void BM_FrameUnderInterstitial(benchmark::State& state) {
    AdRun run;
    AdCalls* ads = AdCalls::instance->Get();
    if (ads) ads->CallAdmob();
    run.engine.Frame(kStep);
    GameObject* card = run.engine.FindByPath("AdOverlay/Interstitial");
    if (!card || !card->ActiveInHierarchy()) {
        state.SkipWithError("no interstitial shown");
        return;
    }
    bench::MeasureFrames(state, run.engine);
}
BENCHMARK(BM_FrameUnderInterstitial)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornask

BENCHMARK_MAIN();
