#pragma once
// driftmap: a numbered gate volume along the route. Tells the gate tracker its object's
// name ("Collider (<n>)") when the player car enters it.
#include "platform/core/Component.h"

namespace vornask {

class driftmap : public Component {
    VORNASK_COMPONENT(driftmap)
public:
    void OnTriggerEnter(Collider& other) override;
};

} // namespace vornask
