#pragma once
// VideoAdWatcher: the garage's call of VideoAd::VideoWatched. Each time the advertising
// controller's count of granted rewards grows (a video watched here or elsewhere in the
// run), the offers ladder moves its open rung, whether or not the panel is showing. It
// sits on an object of its own that stays active while the garage is up.
#include <cstdint>

#include "platform/core/Component.h"
#include "rewards/VideoAd.h"

namespace vornask {

class VideoAdWatcher : public Component {
    VORNASK_COMPONENT(VideoAdWatcher, offers)
public:
    Ref<VideoAd> offers;

    void Start() override;
    void Update() override;

private:
    std::int32_t mSeen = 0; // the count the ladder last moved for
};

} // namespace vornask
