#pragma once
// DemoDriver: hands the player car to the bot when it starts (the demo of the oval).
#include "platform/core/Component.h"

namespace vornask {

class DemoDriver : public Component {
    VORNASK_COMPONENT(DemoDriver)
public:
    void Start() override;
};

} // namespace vornask
