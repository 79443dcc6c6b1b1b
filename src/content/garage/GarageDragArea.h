#pragma once
// GarageDragArea: an invisible widget under the whole garage interface. Drags that no
// other widget takes land on it and turn the camera's OrbitGarage, while orbiting is
// allowed (the camera's OrbitListener says so: customisation and the TV switch it off).
#include "garage/OrbitGarage.h"
#include "platform/core/Component.h"
#include "platform/ui/PointerTarget.h"

namespace vornask {

class GarageDragArea : public Component, public PointerTarget {
    VORNASK_COMPONENT(GarageDragArea, orbit)
public:
    Ref<OrbitGarage> orbit;

    void OnDrag(float dx, float dy) override;
};

} // namespace vornask
