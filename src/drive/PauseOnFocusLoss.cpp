/*
 * Polls the input service every frame and, when focus is lost, clicks the pause button only if the
 * topmost Escape control sits on that same object.
 */
#include "drive/PauseOnFocusLoss.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/BackButton.h"

namespace vornask {

void PauseOnFocusLoss::Update() {
    const Input* input = GetEngine().GetServices().Get<Input>();
    if (!input || !input->FocusLost() || !pauseButton) return;
    BackButton* back = BackButton::Topmost(GetEngine(), BackControl::Escape);
    if (back && &back->GetGameObject() == &pauseButton->GetGameObject()) pauseButton->Click();
}

} // namespace vornask
