#pragma once
// GarageCrossPromo: cross promotion in the garage scene.
//   CrossPromotion               canvas (sorting order 20: over the main menu, under the
//                                loading screen) with the CrossPromoManager
//     Popup                      the pop-up (CrossPromoPopup, and the ad controller's
//                                cross-promotion window): a dimmed backdrop and a card
//       Card/Title, Card/Tiles   one tile per game of the house-ad catalogue that has a
//                                link (a CustomOpenLink), then one per remote entry of the
//                                ad switches (a LoadCp) once its image has arrived
//       Card/Close               "Not now"
//     Opening                    "Opening the page..." for a moment after a tile's press
//                                (DisableAdUi)
//   CanvasMainmenu/MainMenu/Column/OurGames   brings the pop-up back (CrossPromotion)
#include "content/garage/GarageTexts.h"

namespace vornask {

class Scene;

class GarageCrossPromo {
public:
    static constexpr int kSortingOrder = 20;

    // Returns the pop-up. `menuColumn` (may be null) gets the button that reopens it.
    static GameObject& Build(Scene& scene, GarageTexts& texts, GameObject* menuColumn);

private:
    static void HouseTiles(GameObject& row, GarageTexts& texts, GameObject& popup, GameObject& opening);
    static void RemoteTiles(GameObject& row, GarageTexts& texts, GameObject& popup, GameObject& opening);
};

} // namespace vornask
