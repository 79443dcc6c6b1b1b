#pragma once
// buttonsanim: the pressed look of a button, bound to its press and release: while
// pressed the button's own image is off and its first child shows instead.
#include "platform/core/Component.h"

namespace vornask {

class buttonsanim : public Component {
    VORNASK_COMPONENT(buttonsanim)
public:
    void mousedown();
    void mousup();

private:
    void Show(bool pressed);
};

} // namespace vornask
