#pragma once
// RunReport: what one drive did, for the results' report card: the time, the drifts, the
// plot of the run along the lap and whether it set a personal best.
#include <cstdint>
#include <vector>

namespace vornask {

// One point of the run's plot, taken every RunRecorder::kPlotStep seconds.
struct RunSample {
    float distance = 0.0f; // metres driven since the start
    float speed = 0.0f;    // km/h
    float drift = 0.0f;    // the live drift's points (points x multiplier)
    bool drifting = false;
};

struct DriftSummary {
    std::int32_t points = 0; // banked (points x multiplier)
    float angle = 0.0f;      // degrees, the widest of the drift
    float seconds = 0.0f;    // time spent sliding in it
};

struct RunReport {
    bool finished = false;      // the finish was crossed (otherwise the car was wrecked)
    float time = 0.0f;          // seconds from the start to the finish or the wreck
    std::int32_t total = 0;     // the drive's total
    std::int32_t drifts = 0;    // drifts that banked points
    DriftSummary bestDrift;
    std::vector<RunSample> plot;
    bool newBestTime = false;
    bool newBestTotal = false;
    float bestTime = 0.0f;      // seconds; the stored best after this drive (0: none)
};

} // namespace vornask
