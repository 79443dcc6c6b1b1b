#include "content/garage/MainMenuCover.h"

namespace vornask {

void MainMenuCover::OnEnable() {
    if (covered && !covered->IsDestroyed()) covered->SetActive(false);
}

void MainMenuCover::OnDisable() {
    // The scene's end disables the menu too; the garage is going then.
    if (covered && !covered->IsDestroyed() && !GetGameObject().IsDestroyed()) covered->SetActive(true);
}

} // namespace vornask
