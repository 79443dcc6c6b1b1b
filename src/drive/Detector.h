#pragma once
// Detector: a zone volume. When the player car enters, traffic cars more than 100 units
// away are moved to this zone's spawn points (each point takes at most one car per
// entry), and only this zone's pedestrian group stays alive.
#include <vector>

#include "platform/core/Component.h"

namespace vornask {

class Detector : public Component {
    VORNASK_COMPONENT(Detector, Player, Spawners, SpawnersBuffer, CurrentPedsHolder)
public:
    Ref<GameObject> Player;                      // the car that entered last
    std::vector<Ref<GameObject>> Spawners;       // spawn points of this zone
    std::vector<Ref<GameObject>> SpawnersBuffer; // spawn points used; never cleared
    Ref<GameObject> CurrentPedsHolder;           // may be empty

    void OnTriggerEnter(Collider& other) override;

private:
    void RecycleTraffic(const GameObject& player);
    void MoveToSpawnPoint(GameObject& traffic);
    void ReturnUsedSpawnPoints();
    void SwitchPedestrians();
};

} // namespace vornask
