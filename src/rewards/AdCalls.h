#pragma once
// AdCalls: the advertising controller, one for the run (it survives scene loads).
// This first part carries what the scene flow needs: the instance and the interstitial
// request. Rewarded videos, banners and the reward dispatch come with the ad networks.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"

namespace vornask {

class AdCalls : public Component {
    VORNASK_COMPONENT(AdCalls, interstitialRequests, rewardRequests)
public:
    static inline RunStatic<Ref<AdCalls>> instance;

    int interstitialRequests = 0; // requests made this run
    std::vector<std::string> rewardRequests; // reward identifiers asked for this run, in order

    void Awake() override;
    void Start() override;
    // Requests an interstitial from the first network that has one ready.
    void Admob_VideoNet();
    // Asks for a rewarded video that grants `id` ("2x Coins", "SaveMe", ...). For now the
    // request is recorded and logged; the networks and the reward dispatch come later.
    void RewardVideo(const std::string& id);
};

} // namespace vornask
