/*
 * Turns the controller's reward count into which offer can be pressed. The count doubles as the
 * zero-based index of the open rung. VideoWatched reads it afresh, so the controller must have
 * raised it before the call.
 */
#include "rewards/VideoAd.h"

#include "platform/core/Log.h"
#include "rewards/AdCalls.h"
#include "rewards/RewardWidgets.h"

namespace vornask {

std::int32_t VideoAd::Granted() {
    const AdCalls* ads = AdCalls::instance->Get();
    return ads ? ads->videoAds : 0;
}

void VideoAd::Start() {
    const std::int32_t granted = Granted();
    for (const Ref<GameObject>& rung : VideoAdBtns) {
        ++watchedVideos;
        // With 2 rewards granted, the counter passes 2 at the third button, index 2, which opens.
        if (watchedVideos > granted) {
            RewardWidgets::SetInteractable(rung.Get(), true);
            break;
        }
    }
}

void VideoAd::RewardVideo1() { Ask(0); }
void VideoAd::RewardVideo2() { Ask(1); }
void VideoAd::RewardVideo3() { Ask(2); }
void VideoAd::RewardVideo4() { Ask(3); }
void VideoAd::RewardVideo5() { Ask(4); }

void VideoAd::Ask(std::size_t rung) {
    if (AdCalls* ads = AdCalls::instance->Get()) ads->RewardVideo(kOffers[rung]);
    else Log::Warning("VideoAd: no advertising controller in this run; \"", kOffers[rung], "\" cannot be requested");
}

void VideoAd::VideoWatched() {
    const std::int32_t granted = Granted();
    // A negative count would become a huge index in the cast below.
    if (granted < 0) return;
    const std::size_t open = static_cast<std::size_t>(granted);
    if (open < VideoAdBtns.size()) RewardWidgets::SetInteractable(VideoAdBtns[open].Get(), true);
    // At 2 this closes index 1; at 0 there is no rung below, and open - 1 would wrap around.
    if (granted >= 1 && open - 1 < VideoAdBtns.size()) RewardWidgets::SetInteractable(VideoAdBtns[open - 1].Get(), false);
}

} // namespace vornask
