#pragma once
// MobileControls: the drive HUD's steering controls. It shows the arrow buttons, the
// steering wheel or neither (tilt) as the run's steering method says, every frame;
// buttons of the drive scene switch the method.
#include "platform/core/Component.h"

namespace vornask {

class MobileControls : public Component {
    VORNASK_COMPONENT(MobileControls, arrows, steeringWheel)
public:
    Ref<GameObject> arrows;        // the left and right buttons
    Ref<GameObject> steeringWheel; // the steering wheel widget

    void Update() override;
    // Steering wheel, and arrow buttons; neither draws nor stores anything.
    void changeControl();
    void changeControlToArrow();
};

} // namespace vornask
