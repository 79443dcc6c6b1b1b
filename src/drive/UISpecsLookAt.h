#pragma once
// UISpecsLookAt: keeps its object's forward axis pointing at the main camera.
#include "platform/core/Component.h"

namespace vornask {

class UISpecsLookAt : public Component {
    VORNASK_COMPONENT(UISpecsLookAt)
public:
    void Update() override;
};

} // namespace vornask
