/*
 * Passes the pause menu's button presses on to the drive controller.
 */
#include "drive/PauseMenu.h"

#include "drive/MiniGameController.h"
#include "platform/core/Engine.h"

namespace vornask {

void PauseMenu::ResumeButton() {
    if (MiniGameController* controller = MiniGameController::Instance()) controller->RemovePauseMenu();
    // Repeated here so that time runs again even without a controller.
    GetEngine().GetTime().SetTimeScale(1.0f);
}

void PauseMenu::HomeButton() {
    if (MiniGameController* controller = MiniGameController::Instance()) controller->ReturnToMainMenu();
}

} // namespace vornask
