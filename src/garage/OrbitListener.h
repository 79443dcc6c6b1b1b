#pragma once
// OrbitListener: on the garage camera. Lets the touch orbit run only while a finger is on
// the screen and orbiting is allowed (customisation modes and colour drags switch it off).
#include "platform/core/Component.h"

namespace vornask {

class MouseOrbitImproved;

class OrbitListener : public Component {
    VORNASK_COMPONENT(OrbitListener, CanRotate)
public:
    bool CanRotate = true;

    void Start() override;
    void Update() override;

private:
    Ref<MouseOrbitImproved> mouseOrbitImproved;
};

} // namespace vornask
