#include "platform/vehicle/AngleHolder.h"

#include <algorithm>

namespace vornask {

AngleHolder::AngleHolder(AngleHolderSettings settings) : mSettings(settings), mInput(settings.start) {}

float AngleHolder::Steer(float slideAngle, float speedKmh, float step) {
    if (step <= 0.0f) return mInput;
    const float lock = std::max(mSettings.steerLock, 1.0f);
    if (!mStarted || speedKmh < mSettings.minSpeed) {
        mStarted = true;
        mLastAngle = slideAngle;
        return mInput;
    }
    const float error = slideAngle - mSettings.target;
    const float rate = (slideAngle - mLastAngle) / step;
    mLastAngle = slideAngle;
    // Degrees of wheel towards the travel (counter-steer +).
    float counter = mSettings.proportional * error + mSettings.derivative * rate + mTrim;
    mPinned = counter >= lock || counter <= -lock;
    // The trim sums only while the command is inside the lock, so it does not wind up
    // against a slide the lock cannot hold.
    if (!mPinned) mTrim = std::clamp(mTrim + mSettings.trim * error * step, -lock, lock);
    counter = std::clamp(counter, -lock, lock);
    const float command = -counter / lock;
    const float blend = mSettings.lag > 0.0f ? std::min(step / mSettings.lag, 1.0f) : 1.0f;
    mInput += (command - mInput) * blend;
    return mInput;
}

} // namespace vornask
