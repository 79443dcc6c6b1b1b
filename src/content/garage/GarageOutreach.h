#pragma once
// GarageOutreach: what the garage reaches outside the game with, around the car panel:
//   ShareManager         the share text with the store link (the fold-out's share button)
//   GamecenterManager    the platform leaderboard holder (inactive: it does nothing)
//   PhotoLoader          a picture from the player's files, in front of the camera
//   GarageCanvas/BaseUI/TopBar/NativeAd     the native ad slot (RawImage, NativeAd, its "Ad"
//                                           label AdsText), below the best score
//   GarageCanvas/BaseUI/TopBar/PhotoButton  picks the picture
//   (both in the top bar, so they follow its reading direction)
//   GarageCanvas/Leaderboard             the local leaderboard (LeaderboardPanel): each
//                                        track's best drift total; the fold-out's
//                                        leaderboard button opens it
//   the cross-promotion pop-up and its main-menu button (GarageCrossPromo)
// Everything sits clear of the banner strip along the bottom and of the top bar.
#include "content/garage/GarageTexts.h"

namespace vornask {

class Scene;
class UIManager;

class GarageOutreach {
public:
    // `canvas` is the garage's canvas (GarageCanvas), already holding BaseUI.
    static void Build(Scene& scene, UIManager& garage, GarageTexts& texts, GameObject& canvas);

private:
    static void NativeAdSlot(GameObject& bar, GarageTexts& texts);
    static void PhotoButton(Scene& scene, GameObject& bar, GarageTexts& texts);
    static GameObject& Leaderboard(GameObject& canvas, GarageTexts& texts);
};

} // namespace vornask
