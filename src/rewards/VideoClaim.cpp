/*
 * Passes a claim to the advertising controller and reports whether it took hold.
 */
#include "rewards/VideoClaim.h"

#include "platform/core/Log.h"
#include "rewards/AdCalls.h"

namespace vornask {

bool VideoClaim::Request(const std::string& rewardId) {
    AdCalls* ads = AdCalls::instance->Get();
    if (!ads) {
        Log::Warning("No advertising controller in this run; \"", rewardId, "\" cannot be requested");
        return false;
    }
    ads->RewardVideo(rewardId);
    // Both answers describe the latest request, so they must be read after RewardVideo and before
    // another one.
    return ads->LastRequestStartedVideo() || ads->LastRequestGrantedAtOnce();
}

} // namespace vornask
