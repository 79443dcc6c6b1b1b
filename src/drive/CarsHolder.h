#pragma once
// CarsHolder: the ordered list of car templates. A car's position in it is its car index,
// the number the garage stores and the drive spawns by; the garage and every drive scene
// hold lists of the same order.
#include <vector>

#include "platform/core/Component.h"

namespace vornask {

class CarsHolder : public Component {
    VORNASK_COMPONENT(CarsHolder, cars)
public:
    std::vector<Ref<GameObject>> cars;
};

} // namespace vornask
