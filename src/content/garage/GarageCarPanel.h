#pragma once
// GarageCarPanel: the garage's main interface (the controller's BaseUI) over the 3D
// room: the top bar (main menu, cash with the cash store, best score, music, sound and
// the fold-out buttons: leaderboard, share, rate, more games), the switch arrows, the car's
// name, lock badge and stat bars, and the controls of its state: play for an owned car
// (and the customise buttons), price, cash and video purchase and test drive for a
// locked one. Also the switch flash and the popup that reports too little cash.
#include "content/garage/GarageTexts.h"

namespace vornask {

class UIManager;

class GarageCarPanel {
public:
    // Builds under `canvas` and sets the controller's fields; returns the BaseUI object.
    static GameObject& Build(GameObject& canvas, UIManager& garage, GarageTexts& texts);

private:
    static void TopBar(GameObject& base, UIManager& garage, GarageTexts& texts);
    static void FoldOut(GameObject& base, UIManager& garage, GarageTexts& texts);
    static void Selection(GameObject& base, UIManager& garage);
    static void StatBars(GameObject& base, UIManager& garage, GarageTexts& texts);
    static void Purchase(GameObject& base, UIManager& garage, GarageTexts& texts);
    static void Customise(GameObject& base, UIManager& garage, GarageTexts& texts);
    static void Popups(GameObject& canvas, UIManager& garage, GarageTexts& texts);
};

} // namespace vornask
