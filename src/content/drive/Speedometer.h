#pragma once
// Speedometer: the HUD's speed readout: the scored car's speed in km/h, written only
// when the whole number changes.
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace vornask {

class Speedometer : public Component {
    VORNASK_COMPONENT(Speedometer, label)
public:
    Ref<Text> label;

    void Update() override;

private:
    int mShown = -1;
};

} // namespace vornask
