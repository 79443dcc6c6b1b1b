#pragma once
// AdCard: one full-screen ad card of the overlay, an interstitial or a rewarded video,
// built once (hidden) and filled with a house ad at each show. It is what the player
// sees and presses; the timing lives in FullScreenShow and AdRuntime.
//
// Objects (under AdOverlay):
//   Interstitial | Rewarded     the card's root, stretched over the screen
//     Backdrop                  a dimmed full-screen layer that takes every press
//     Card                      the ad's colour; Card/Hero (a panel in a deep shade of its
//                               accent colour), Card/Badge ("Ad"), Card/Icon (the house ad's
//                               icon), Card/Title, Card/Line; an interstitial's
//                               Card/Caption says what the ad is ("Now in the garage")
//     Link                      "Learn more", in the caption's place for an ad with a link
//                               (interstitial)
//     Close                     the close button; an interstitial's reads "Close in 3"
//                               and is not interactable until its delay has passed; a
//                               rewarded video's reads "Skip" until the end, then "Close"
//   Rewarded only:
//     Card/Pulse                a disc behind the icon that breathes while the video plays
//     Progress, Progress/Fill   the bar that fills over the video's length
//     Countdown                 "Reward in 12 s"
//     Earned                    "Reward earned", shown from the video's end
#include <functional>
#include <memory>

#include "platform/core/Ref.h"

namespace vornask {

class Button;
class GameObject;
class Image;
class RawImage;
class Text;
class Texture;
struct HouseAd;

class AdCard {
public:
    enum class Kind { Interstitial, Rewarded };

    static constexpr float kWidth = 1240.0f; // canvas units
    static constexpr float kHeight = 720.0f;

    // Builds the card's objects under the overlay, hidden. `onClose` runs when its Close
    // button is clicked, `onLink` when its Learn more button is.
    AdCard(GameObject& overlay, Kind kind, std::function<void()> onClose, std::function<void()> onLink);

    Kind GetKind() const { return mKind; }
    // False once any of its objects has been destroyed (the overlay then builds anew).
    bool Alive() const;
    GameObject* Object() const { return mRoot.Get(); }
    bool Shown() const;

    // Shows the card for an ad in the chosen language, at its start.
    void Present(const HouseAd& ad, std::shared_ptr<Texture> icon, bool arabic);
    void Hide();
    // Interstitial: whole seconds before the card can be closed (0: Close is live).
    void SetCloseLock(int secondsLeft);
    // Rewarded: the video's progress (0..1), its whole seconds left and the real seconds
    // since it started (the animation).
    void SetVideo(float progress, int secondsLeft, float seconds);
    // Rewarded: the video's end: "Reward earned" shows and Skip becomes Close.
    void ShowEarned();

private:
    void BuildCard(GameObject& root);
    void BuildVideoParts(GameObject& root);

    Kind mKind;
    bool mArabic = false;
    int mShownSeconds = -1; // the number on the label now, so text changes only when it does
    Ref<GameObject> mRoot;
    Ref<Image> mCard;
    Ref<Image> mHero;
    Ref<Image> mBadge;
    Ref<Text> mBadgeText;
    Ref<RawImage> mIcon;
    Ref<Text> mTitle;
    Ref<Text> mLine;
    Ref<Text> mCaption;
    Ref<Button> mLink;
    Ref<Button> mClose;
    Ref<Image> mPulse;
    Ref<Image> mProgressFill;
    Ref<Text> mCountdown;
    Ref<GameObject> mEarned;
};

} // namespace vornask
