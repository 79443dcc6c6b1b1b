#pragma once
// SlowMoViews: on a slow-motion volume, before its SlowMoTrigger. The trigger looks for
// its viewpoint among every object tagged "SlowMoCam"; when the player car enters, this
// leaves only this volume's own viewpoints active, so the camera glides to a view of
// this corner and not to one across the map.
#include <vector>

#include "platform/core/Component.h"

namespace vornask {

class SlowMoViews : public Component {
    VORNASK_COMPONENT(SlowMoViews, views)
public:
    std::vector<Ref<GameObject>> views; // this volume's viewpoints

    void OnTriggerEnter(Collider& other) override;
};

} // namespace vornask
