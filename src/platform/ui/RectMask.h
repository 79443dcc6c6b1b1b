#pragma once
// RectMask: the children of its object are drawn only inside the object's rectangle
// (nested masks clip to the part they share), and only what shows there takes pointer
// events. Scroll lists and the garage TV use it. The object itself is drawn as usual.
#include "platform/core/Component.h"

namespace vornask {

class RectMask : public Component {
    VORNASK_COMPONENT(RectMask)
};

} // namespace vornask
