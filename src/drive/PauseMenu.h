#pragma once
// PauseMenu: the pause menu's buttons: resume, and home (back to the garage's menu).
#include "platform/core/Component.h"

namespace vornask {

class PauseMenu : public Component {
    VORNASK_COMPONENT(PauseMenu)
public:
    void ResumeButton();
    void HomeButton();
};

} // namespace vornask
