#pragma once
// CarBodiesHolder: on every car template. Holds the intact and the wrecked body and the
// wheel mounts the garage puts the chosen rims under, and swaps the two bodies.
#include <vector>

#include "platform/core/Component.h"

namespace vornask {

class CarBodiesHolder : public Component {
    VORNASK_COMPONENT(CarBodiesHolder, NormalBody, DamagedBody, Wheels)
public:
    Ref<GameObject> NormalBody;  // active while the car is intact
    Ref<GameObject> DamagedBody; // active once it is wrecked
    std::vector<Ref<GameObject>> Wheels;

    void SwitchFromNormalToDamaged();
    void SwitchFromDamagedToNormal();
};

} // namespace vornask
