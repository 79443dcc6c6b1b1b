#pragma once
// VideoClaim: a reward panel's request for a rewarded video, and whether the claim counts.
// It counts when this very request started a video on a network, or was granted at once
// without one (ads refused on the device, or cross promotion on). It does not count when
// no video could start (the controller then says so and grants nothing) or when there
// is no advertising controller in the run. The reward itself arrives later, through the
// controller's reward dispatch.
#include <string>

namespace vornask {

class VideoClaim {
public:
    static bool Request(const std::string& rewardId);
};

} // namespace vornask
