#pragma once
// SplashPanel: the splash; three seconds after it starts the scene at build position 1
// replaces it.
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace vornask {

class SplashPanel : public Component {
    VORNASK_COMPONENT(SplashPanel)
public:
    void Start() override;

private:
    Sequence changeScene();
};

} // namespace vornask
