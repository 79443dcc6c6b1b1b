/*
 * Zeroes the time scale and master volume between Begin and End, with Hold taking over any nonzero
 * values the game writes meanwhile.
 */
#include "platform/ads/ScreenPause.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"

namespace vornask {

void ScreenPause::Begin() {
    if (mActive) return;
    mActive = true;
    mTimeScale = mTime.TimeScale();
    mVolume = *AudioListener::volume;
    mTime.SetTimeScale(0.0f);
    AudioListener::volume = 0.0f;
}

void ScreenPause::Hold() {
    if (!mActive) return;
    // Zero is taken as the pause's own write, so a game setting 0 meanwhile still gets the earlier
    // value back.
    if (mTime.TimeScale() != 0.0f) mTimeScale = mTime.TimeScale();
    if (*AudioListener::volume != 0.0f) mVolume = *AudioListener::volume;
    mTime.SetTimeScale(0.0f);
    AudioListener::volume = 0.0f;
}

void ScreenPause::End() {
    if (!mActive) return;
    Hold(); // a change made since the last poll is the one to give back
    mActive = false;
    mTime.SetTimeScale(mTimeScale);
    AudioListener::volume = mVolume;
}

} // namespace vornask
