#pragma once
// TrafficYield: keeps a traffic car from running into what is ahead in its lane. Every
// frame it asks TrafficRoom how fast the car may go, given the player's car and the other
// traffic cars near it, and sets the car's navigation agent accordingly: held (isStopped)
// while the player's car is in its path within stopping distance (a kinematic traffic car
// would otherwise push straight through it), at the pace of the car in front when it is
// close, at its own cruising speed otherwise. The player's car is the active object
// tagged "Player", looked up again when it goes.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"

namespace vornask {

class NavMeshAgent;

class TrafficYield : public Component {
    VORNASK_COMPONENT(TrafficYield, cruise, halfLength, halfWidth, order, speedNow, waitingForPlayer)
public:
    float cruise = 9.0f;     // m/s, the car's own speed
    float halfLength = 2.0f; // metres
    float halfWidth = 0.9f;  // metres
    int order = 0;           // tells two cars at one place apart: the higher waits
    float speedNow = 0.0f;         // m/s the car drives at (read)
    bool waitingForPlayer = false; // held for the player's car at the moment (read)

    static constexpr float kNear = 40.0f; // metres: other cars further than this are not looked at

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    GameObject* Player();

    static inline RunStatic<std::vector<TrafficYield*>> sEnabled; // every enabled one, in no order
    Ref<GameObject> mPlayer;
    int mLookAgain = 0; // frames until the next search for a missing player's car
};

} // namespace vornask
