#pragma once
// DriveExit: leaving the drive through the loading screen (its LoadScene takes the
// target's name), part of MiniGameController: back to the garage's main menu, to the
// garage itself (the plain preference "goTogarage" = 1 tells the garage which), or the
// same drive again by its scene's name. Leaving undoes a pause.
#include <string>

namespace vornask {

class MiniGameController;

class DriveExit {
public:
    static void ShowLoadingScreen(MiniGameController& owner, const std::string& target);
    static void ToMainMenu(MiniGameController& owner);
    static void ToGarage(MiniGameController& owner);
    static void Restart(MiniGameController& owner);
};

} // namespace vornask
