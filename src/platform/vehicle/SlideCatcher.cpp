#include "platform/vehicle/SlideCatcher.h"

#include <algorithm>

namespace vornask {

SlideCatcher::SlideCatcher(SlideCatcherSettings settings) : mSettings(settings) {}

float SlideCatcher::Steer(float slipAngle, float speedKmh, float step) {
    // The rate is watched from the moment the catch comes in, so the entry's rotation is
    // not remembered as a slide to catch.
    if (mStarted && step > 0.0f && speedKmh >= mSettings.minSpeed && mTime >= mSettings.engage) {
        const float raw = (slipAngle - mLastSlip) / step;
        // First-order lag: what the driver has seen of the rate so far.
        const float blend = mSettings.reaction > 0.0f ? std::min(step / mSettings.reaction, 1.0f) : 1.0f;
        mRate += (raw - mRate) * blend;
    } else {
        mRate = 0.0f;
    }
    if (mStarted) mTime += step;
    mStarted = true;
    mLastSlip = slipAngle;
    constexpr float kRampIn = 0.25f; // seconds
    const float weight = std::clamp((mTime - mSettings.engage) / kRampIn, 0.0f, 1.0f);
    const float lock = std::max(mSettings.steerLock, 1.0f);
    const float base = mSettings.share * slipAngle / lock;
    mCorrection = weight * mSettings.rateGain * mRate / lock;
    return std::clamp(base + mCorrection, -1.0f, 1.0f);
}

} // namespace vornask
