#pragma once
// LaneEnd: a trigger volume at the +Z end of a traffic lane. A traffic car (tagged
// "Traffic") that drives into it goes back to its lane's start: off, moved, on again, as
// the zone volumes move traffic, so that its navigation agent takes up the new place
// afresh. Without it the cars heading +Z would stop at the end of the lane's navigation
// mesh and pile up there. Anything else entering it is ignored.
#include "platform/core/Component.h"

namespace vornask {

class LaneEnd : public Component {
    VORNASK_COMPONENT(LaneEnd, laneStart, recycled)
public:
    Ref<GameObject> laneStart; // where a car reaching the end goes
    int recycled = 0;          // cars taken back so far

    void OnTriggerEnter(Collider& other) override;
};

} // namespace vornask
