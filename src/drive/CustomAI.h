#pragma once
// CustomAI: a traffic car. It keeps heading along the world's +Z axis: when it starts it
// takes its car's navigation agent, switches the agent's automatic braking off (the car
// does not slow down as it nears a destination) and sends it to a point
// NextWaypointDistance ahead along +Z; every frame, once the agent is not working out a
// path and has less than 0.5 units of it left (strictly), it sends it on again. A car
// moved by a zone volume (off, moved, on) starts again from its new place: its agent
// takes it up with no path, and the next frame sends it on.
#include "platform/core/Component.h"
#include "platform/nav/NavMeshAgent.h"

namespace vornask {

class CustomAI : public Component {
    VORNASK_COMPONENT(CustomAI, agent, NextWaypointDistance)
public:
    static constexpr float kArrived = 0.5f; // units of path left below which the next point is set

    Ref<NavMeshAgent> agent;           // the car's own, looked up at start
    float NextWaypointDistance = 40.0f; // units along +Z to each new destination

    void Start() override;
    void Update() override;

    void GotoNextPoint();
};

} // namespace vornask
