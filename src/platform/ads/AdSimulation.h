#pragma once
// AdSimulation: how the local ad networks behave. Settings, not state: tests and
// automation change them (the `ads` script command, the --ad-* options) to make loads
// fail, slow or fast, and videos short. Defaults feel like a real network.
#include <cstdint>

namespace vornask {

struct AdSimulation {
    float fillRate = 0.95f;          // 0..1, share of loads that get an ad
    float loadLatency = 1.0f;        // real seconds from a load request to its outcome
    float initLatency = 0.5f;        // real seconds for a network to start
    float videoLength = 15.0f;       // real seconds a rewarded video plays
    float interstitialCloseDelay = 3.0f; // real seconds before an interstitial can be closed
    bool failShows = false;          // every show fails at once (the second network reports Failed)
    std::uint32_t seed = 1;          // the fill-rate draws; the same seed repeats a run
};

} // namespace vornask
