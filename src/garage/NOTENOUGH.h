#pragma once
// NOTENOUGH: on the popups that report too little cash. Each time its object is shown it
// hides it again 2 s later.
#include "platform/core/Component.h"

namespace vornask {

class NOTENOUGH : public Component {
    VORNASK_COMPONENT(NOTENOUGH)
public:
    void OnEnable() override;

private:
    void deactive();
};

} // namespace vornask
