#pragma once
// GhostCar: replays a stored best lap as a see-through car that drives beside the player
// and touches nothing (it has no body or collider, only copies of the car's renderers).
// Its clock is the run recorder's lap time, so it starts with the player, stops in a
// pause and waits at the finish line once its lap is over. Build() makes the object from
// the lap's car template (the line-up's look, its paint from the lap) under `name`.
#include <memory>

#include "drive/GhostLap.h"
#include "platform/core/Component.h"

namespace vornask {

class Scene;

class GhostCar : public Component {
    VORNASK_COMPONENT(GhostCar, opacity, lapTime, moved)
public:
    static constexpr float kOpacity = 0.35f;

    std::shared_ptr<const GhostLap> lap;
    float opacity = kOpacity; // alpha of every part
    float lapTime = 0.0f;     // seconds into the lap shown now
    bool moved = false;       // it has been more than a metre from its start

    void Update() override;

    static GhostCar& Build(Scene& scene, const GameObject& carTemplate, std::shared_ptr<const GhostLap> lap);
};

} // namespace vornask
