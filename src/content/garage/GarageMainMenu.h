#pragma once
// GarageMainMenu: the main-menu canvas over the garage ("CanvasMainmenu"): the menu
// itself (play, settings, back to the opening screen, exit), the settings screen, the
// quit confirmation that Exit opens, and the language popup of the first start. Play and the popup's choices hide the menu or
// show it; the language manager and the garage controller are told what is where.
#include "content/garage/GarageTexts.h"

namespace vornask {

class LanguageManager;
class Scene;
class UIManager;

class GarageMainMenu {
public:
    // `covered` is the garage's interface canvas, hidden while the menu is up.
    static GameObject& Build(Scene& scene, UIManager& garage, LanguageManager& language, GarageTexts& texts,
                             GameObject& covered);

private:
    static GameObject& Menu(GameObject& canvas, UIManager& garage, GarageTexts& texts);
    static GameObject& LanguagePopup(GameObject& canvas, LanguageManager& language, GameObject& menu);
};

} // namespace vornask
