/*
 * Polls the reward count and calls VideoWatched once per change seen; Start takes the current
 * count as its baseline, so earlier rewards are not reported.
 */
#include "content/garage/VideoAdWatcher.h"

#include "rewards/AdCalls.h"
#include "rewards/VideoAd.h"

namespace vornask {
namespace {

std::int32_t Granted() {
    const AdCalls* ads = AdCalls::instance->Get();
    return ads ? ads->videoAds : 0;
}

} // namespace

void VideoAdWatcher::Start() { mSeen = Granted(); }

void VideoAdWatcher::Update() {
    const std::int32_t granted = Granted();
    if (granted == mSeen) return;
    mSeen = granted;
    if (VideoAd* ladder = offers.Get()) ladder->VideoWatched();
}

} // namespace vornask
