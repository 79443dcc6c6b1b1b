#pragma once
// AdOverlay: everything the local ad networks put on the screen, under one persistent
// object built on first use (and built again if something destroyed it). It is a screen
// canvas with a sorting order above every game canvas, so its cards draw over the game
// and take the presses first.
//
// Objects (stable names; scripts click them by path):
//   AdOverlay                        Canvas (sorting order 1000; modal while a card shows)
//     Interstitial                   the interstitial card (AdCard.h lists its parts)
//       Close                        live after the close delay
//     Rewarded                       the rewarded video card
//       Close, Countdown, Earned, Progress/Fill
//     Notice                         the toast, a pill near the bottom; Notice/Text
//     Banner1, Banner2, ...          banner strips (AdBannerStrip.h), the lowest free number
//
// While a card shows the overlay's canvas is modal (menu focus stays on it) and the
// banners are hidden under it. The notice takes no presses.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdCard.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/AdWords.h"
#include "platform/core/Ref.h"

namespace vornask {

class Canvas;
class Engine;
class GameObject;
class Image;
class Text;
class Texture;
struct HouseAd;

class AdOverlay {
public:
    static constexpr const char* kName = "AdOverlay";
    static constexpr int kSortingOrder = 1000;
    static constexpr float kNoticeSeconds = 3.0f; // real seconds a notice shows

    // `onClose` runs for a click on a card's Close, `onLink` for a click on Learn more.
    AdOverlay(Engine& engine, std::function<void()> onClose, std::function<void()> onLink);
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;

    // The overlay object, built on first use.
    GameObject& Root();
    bool Built() const;
    AdCard& Card(AdCard::Kind kind);

    // A full-screen card covers the screen: the canvas is modal and the banners hide.
    void SetCovering(bool covering);
    bool Covering() const { return mCovering; }

    // A new banner strip, shown (or hidden under a card that covers the screen).
    GameObject& AddBanner(AdSizes size, AdPosition position);
    void RemoveBanner(GameObject& strip);

    void ShowNotice(const Words& words, bool arabic, double now);
    bool NoticeShown() const;
    // Per frame poll: the notice fades out and hides when its time is up.
    void Tick(double now);

private:
    void Build();
    std::string FreeBannerName() const;

    Engine& mEngine;
    std::function<void()> mOnClose;
    std::function<void()> mOnLink;
    Ref<GameObject> mRoot;
    Ref<Canvas> mCanvas;
    Ref<Image> mNoticeFace;
    Ref<Text> mNoticeText;
    std::unique_ptr<AdCard> mInterstitial;
    std::unique_ptr<AdCard> mRewarded;
    std::vector<Ref<GameObject>> mBanners;
    std::optional<double> mNoticeUntil; // real seconds
    bool mCovering = false;
};

} // namespace vornask
