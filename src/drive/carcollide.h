#pragma once
// carcollide: on the player car. Switches the rear tyre smoke (the first two children of
// the car's "WheelSmokes" object) for the drift scorer and tells the scorer of every
// collision with an obstacle, which wastes the drift in progress; touching the road
// (kerbs, pavement edges: RoadContact) is not a collision.
#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"

namespace vornask {

class carcollide : public Component {
    VORNASK_COMPONENT(carcollide, smokes)
public:
    static inline RunStatic<Ref<carcollide>> ins; // the last one started

    Ref<GameObject> smokes; // "WheelSmokes"

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;

    void smokeon();
    void smokeoff();

private:
    void SetSmokes(bool on);
};

} // namespace vornask
