#pragma once
// VideoAd: the garage's ladder of five cash offers, each paid for by one rewarded video:
// 150, 250, 350, 500 and 750 cash. One rung is open at a time, the one at the advertising
// controller's count of rewards granted this run (`videoAds`), so the ladder climbs as
// the player collects rewards here or anywhere else in the game; from five rewards on no
// rung is open.
//
// Scene data: `VideoAdBtns`, the five offer buttons (rung 1 at index 0); the scene sets
// their first look (closed) and calls VideoWatched when a reward has been granted.
//
// When it starts it opens the rung at `videoAds` (and leaves the others as they are).
// VideoWatched opens the rung at `videoAds` and closes the one below it.
//
// After the fifth reward VideoWatched closes the fifth rung although there is no sixth
// to open, so it cannot be watched again and again.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace vornask {

class VideoAd : public Component {
    VORNASK_COMPONENT(VideoAd, VideoAdBtns)
public:
    static constexpr std::array<const char*, 5> kOffers{"CASH 150", "CASH 250", "CASH 350", "CASH 500", "CASH 750"};

    std::vector<Ref<GameObject>> VideoAdBtns; // objects with a Button, five

    void Start() override;

    void RewardVideo1();
    void RewardVideo2();
    void RewardVideo3();
    void RewardVideo4();
    void RewardVideo5();
    void VideoWatched();

private:
    static std::int32_t Granted(); // the controller's videoAds (0 without one)
    void Ask(std::size_t rung);

    std::int32_t watchedVideos = 0; // position counter of the start
};

} // namespace vornask
