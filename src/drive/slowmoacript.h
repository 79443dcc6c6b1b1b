#pragma once
// slowmoacript: draws an on/off toggle by swapping its background image for its first
// child: on shows the child, off shows the image.
#include "platform/core/Component.h"

namespace vornask {

class slowmoacript : public Component {
    VORNASK_COMPONENT(slowmoacript, button1)
public:
    Ref<GameObject> button1; // carries a Toggle and an Image, and has a child

    void Update() override;
};

} // namespace vornask
