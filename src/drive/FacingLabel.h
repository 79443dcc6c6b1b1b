#pragma once
// A floating label that faces the player: the component keeps its object's forward axis
// pointing at the main camera. (The class keeps the name the scenes know it by.)
#include "platform/core/Component.h"

namespace vornask {

class UISpecsLookAt : public Component {
    VORNASK_COMPONENT(UISpecsLookAt)
public:
    void Update() override;
};

} // namespace vornask
