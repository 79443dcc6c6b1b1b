#pragma once
// CarsHolder: the ordered list of car templates. A car's position in it is its car index,
// the number the garage stores and the drive spawns by; the garage and every drive scene
// hold lists of the same order. `healthPoints` holds each car's own health points in the
// same order (a drive started without the garage takes its car's from here).
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace vornask {

class CarsHolder : public Component {
    VORNASK_COMPONENT(CarsHolder, cars, healthPoints)
public:
    std::vector<Ref<GameObject>> cars;
    std::vector<std::int32_t> healthPoints; // per car index
};

} // namespace vornask
