#pragma once
// StopperPosHolder: spawn points of the traffic pool for the two driving directions. A
// spawn picks a random point of its list, but only while spawning is allowed, and nothing
// allows it: the zone volumes place the traffic in this game.
#include <vector>

#include "platform/core/Component.h"

namespace vornask {

class StopperPosHolder : public Component {
    VORNASK_COMPONENT(StopperPosHolder, RDirection, ODirection)
public:
    std::vector<Ref<GameObject>> RDirection; // spawn points for one direction
    std::vector<Ref<GameObject>> ODirection; // and for the opposite one

    void InitRSpawn();
    void InitOSpawn();

private:
    void SpawnAtOneOf(const std::vector<Ref<GameObject>>& points);

    bool CanSpawn = false; // no operation sets it
};

} // namespace vornask
