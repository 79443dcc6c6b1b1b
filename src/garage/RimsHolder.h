#pragma once
// RimsHolder: the ordered list of rim templates the garage steps through (on the garage
// controller's object).
#include <vector>

#include "platform/core/Component.h"

namespace vornask {

class RimsHolder : public Component {
    VORNASK_COMPONENT(RimsHolder, Rims)
public:
    std::vector<Ref<GameObject>> Rims;
};

} // namespace vornask
