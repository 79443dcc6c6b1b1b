#include "rewards/AdCalls.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"

namespace vornask {

void AdCalls::Awake() { ClaimSingleton(instance, *this); }

void AdCalls::Start() { GetEngine().MarkPersistent(GetGameObject()); }

void AdCalls::Admob_VideoNet() {
    ++interstitialRequests;
    Log::Info("Interstitial requested");
}

void AdCalls::RewardVideo(const std::string& id) {
    rewardRequests.push_back(id);
    Log::Info("Rewarded video requested: ", id);
}

} // namespace vornask
