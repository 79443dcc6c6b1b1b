/*
 * Works out each timing answer from the `now` passed in and the stored start, so nothing counts
 * down between calls. ReachesEnd alone changes the timing state: it latches mEnded, after which
 * Progress and SecondsLeft report a finished video.
 */
#include "platform/ads/FullScreenShow.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdSimulation.h"

namespace vornask {
namespace {

constexpr double kTolerance = 1e-6;     // real time is a sum of frame steps
constexpr float kLongest = 600.0f;      // seconds; a longer (or bad) setting is cut to this

// NaN would pass through clamp, so it is caught first: NaN and infinity give 0, -5 gives 0, 900
// gives 600.
float Seconds(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, kLongest) : 0.0f; }

// Rounds up, so 2.3 s left reads 3; the tolerance keeps 2.0000001 at 2.
int WholeSecondsLeft(double left) { return left <= kTolerance ? 0 : static_cast<int>(std::ceil(left - kTolerance)); }

} // namespace

FullScreenShow::FullScreenShow(FullScreenRequest request, const AdSimulation& simulation, double now)
    : mRequest(std::move(request)), mStart(now), mCloseDelay(Seconds(simulation.interstitialCloseDelay)),
      mLength(Seconds(simulation.videoLength)) {}

bool FullScreenShow::CanClose(double now) const {
    return Kind() == FullScreenKind::Rewarded || now - mStart + kTolerance >= mCloseDelay;
}

int FullScreenShow::SecondsUntilClosable(double now) const {
    return Kind() == FullScreenKind::Rewarded ? 0 : WholeSecondsLeft(mCloseDelay - (now - mStart));
}

float FullScreenShow::Progress(double now) const {
    // A zero length counts as fully played, which also avoids dividing by it.
    if (mEnded || mLength <= 0.0f) return 1.0f;
    return static_cast<float>(std::clamp((now - mStart) / mLength, 0.0, 1.0));
}

int FullScreenShow::SecondsLeft(double now) const { return mEnded ? 0 : WholeSecondsLeft(mLength - (now - mStart)); }

bool FullScreenShow::ReachesEnd(double now) {
    if (Kind() != FullScreenKind::Rewarded || mEnded || now - mStart + kTolerance < mLength) return false;
    mEnded = true;
    return true;
}

} // namespace vornask
