/*
 * Turns a stream of frame times into one average rate per preset and chooses a preset from those
 * rates. Feed skips the settling frames, then fills a window; FinishWindow stores its rate and
 * either moves to the next candidate or calls Pick.
 */
#include "settings/QualityAutoPicker.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace vornask {

QualityAutoPicker::QualityAutoPicker(std::vector<int> candidates) : mCandidates(std::move(candidates)) {
    if (mCandidates.empty()) throw std::invalid_argument("QualityAutoPicker needs at least one preset");
    mRates.assign(mCandidates.size(), 0.0f);
}

float QualityAutoPicker::RateOf(std::size_t candidate) const {
    return candidate < mRates.size() ? mRates[candidate] : 0.0f;
}

float QualityAutoPicker::PickedRate() const {
    for (std::size_t i = 0; i < mCandidates.size(); ++i)
        if (mCandidates[i] == mPicked) return RateOf(i);
    return 0.0f;
}

void QualityAutoPicker::Feed(float seconds) {
    // Written as a negation so that NaN is refused too.
    if (mDone || !(seconds > 0.0f)) return;
    if (mSettling > 0) {
        --mSettling;
        return;
    }
    mWindowFrames.push_back(seconds);
    mWindowTime += seconds;
    if (mWindowTime >= kWindow) FinishWindow();
}

void QualityAutoPicker::FinishWindow() {
    std::vector<float>& frames = mWindowFrames;
    std::sort(frames.begin(), frames.end());
    // At a steady 60 frames a second a window has about 90 frames: 9 are dropped and 81 kept.
    // Below 10 frames nothing is dropped.
    const std::size_t kept = frames.size() - frames.size() / 10; // the slowest tenth dropped
    const float total = std::accumulate(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(kept), 0.0f);
    mRates[mIndex] = static_cast<float>(kept) / total;
    frames.clear();
    mWindowTime = 0.0f;
    mSettling = kSettleFrames;
    if (mRates[mIndex] >= kTargetRate * kRateTolerance || mIndex + 1 == mCandidates.size()) {
        Pick();
        return;
    }
    ++mIndex;
}

void QualityAutoPicker::Pick() {
    mDone = true;
    for (std::size_t i = 0; i < mRates.size(); ++i)
        if (mRates[i] >= kTargetRate * kRateTolerance) {
            mPicked = mCandidates[i];
            return;
        }
    // Order wins over speed: rates of 40, 49 and 52 pick the second, since 49 passes the tolerated
    // floor of 47.5.
    for (std::size_t i = 0; i < mRates.size(); ++i)
        if (mRates[i] >= kFloorRate * kRateTolerance) {
            mPicked = mCandidates[i];
            return;
        }
    mPicked = mCandidates.back();
}

} // namespace vornask
