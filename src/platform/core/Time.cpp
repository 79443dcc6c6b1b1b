#include "platform/core/Time.h"

#include <algorithm>

namespace vornask {

int Time::BeginFrame(float realStep) {
    realStep = std::max(realStep, 0.0f);
    ++mFrameCount;
    mUnscaledDeltaTime = realStep;
    mRealTime += realStep;
    mDeltaTime = std::min(realStep, kMaxFrameStep) * mTimeScale;
    mGameTime += mDeltaTime;
    mFixedAccumulator += mDeltaTime;
    // A small tolerance keeps 0.02 s frames from drifting a whole step late.
    int steps = 0;
    while (mFixedAccumulator + 1e-9 >= kFixedStep) {
        mFixedAccumulator -= kFixedStep;
        ++steps;
    }
    return steps;
}

void Time::BeginFixedStep() {
    mInFixedStep = true;
    mFixedTime += kFixedStep;
}

} // namespace vornask
