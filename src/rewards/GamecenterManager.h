#pragma once
// GamecenterManager: the holder of the platform leaderboard and rating, which this game
// does not have: its operations do nothing. When created it deactivates its own object,
// then keeps itself as the one instance (a later one destroys its own object). The
// garage's leaderboard button also opens the local leaderboard (LeaderboardPanel).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"

namespace vornask {

class GamecenterManager : public Component {
    VORNASK_COMPONENT(GamecenterManager)
public:
    static inline RunStatic<Ref<GamecenterManager>> _instance;
    static GamecenterManager* Instance() { return _instance->Get(); }

    void Awake() override;

    void AuthenticateUser() {}
    void InitRateUs() {}
    void PostScoreOnLeaderboard(std::int32_t score) { (void)score; }
    void ShowLeaderboard() {}
};

} // namespace vornask
