#pragma once
// ShownCarName: writes the model name of the car on the garage's stand into the Text on
// its object whenever another car comes onto the stand.
#include "platform/core/Component.h"

namespace vornask {

class ShownCarName : public Component {
    VORNASK_COMPONENT(ShownCarName)
public:
    void Update() override;

private:
    int mShown = -1; // car index whose name is written
};

} // namespace vornask
