#pragma once
// QuitConfirm: the small "Quit the game?" card of the main menu, with Yes (the garage
// controller's Exit) and No (closes the card), in English and Arabic. The menu's Exit
// button and back on the main menu open it; back on the card is No.
#include "content/garage/GarageTexts.h"

namespace vornask {

class UIManager;

class QuitConfirm {
public:
    // Builds the card, hidden, on the main-menu canvas.
    static GameObject& Build(GameObject& canvas, UIManager& garage, GarageTexts& texts);
};

} // namespace vornask
