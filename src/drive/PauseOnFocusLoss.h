#pragma once
// PauseOnFocusLoss: when the game's window loses the focus during a drive, presses the
// HUD's pause button, as Esc would: only while that button is what back would press
// (the car is being driven, no panel or ad covers the HUD), so an open pause menu, a
// result panel or an ad stays as it is.
#include "platform/core/Component.h"
#include "platform/ui/Button.h"

namespace vornask {

class PauseOnFocusLoss : public Component {
    VORNASK_COMPONENT(PauseOnFocusLoss, pauseButton)
public:
    Ref<Button> pauseButton;

    void Update() override;
};

} // namespace vornask
