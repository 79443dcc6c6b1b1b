/*
 * Builds a full-screen ad card's objects once, then only recolours and rewrites them for each ad.
 * The constructor places everything around the card's centre and leaves the root inactive; Present
 * fills in an ad and shows it. AdRuntime then calls SetCloseLock or SetVideo, right after Present
 * and again on later polls, with ShowEarned at a video's end and Hide when the show ends. Those
 * two updates share mShownSeconds, which Present resets so that the first label of a show is
 * written. The methods that change the card check Alive first, so a card that has lost parts
 * ignores the call.
 */
#include "platform/ads/AdCard.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdWidgets.h"
#include "platform/ads/AdWords.h"
#include "platform/ads/HouseAd.h"
#include "platform/core/GameObject.h"
#include "platform/core/Units.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace vornask {
namespace {

// Canvas units from the card's centre (it sits at the screen's centre). The top of the
// card is a hero panel tinted with the ad's accent: badge, icon and close sit on it.
constexpr float kInset = 24.0f;
constexpr glm::vec2 kHeroSize{AdCard::kWidth - 2 * kInset, 400.0f};
// The centre's y is 360 - 24 - 200 = 136, so the hero spans -64 to 336 and the body's texts start
// at -64 or lower.
constexpr glm::vec2 kHeroAt{0.0f, AdCard::kHeight / 2 - kInset - kHeroSize.y / 2};
constexpr glm::vec2 kBadgeSize{110.0f, 52.0f};
// Measured from the hero's top left corner: x = -596 + 28 + 55 = -513, y = 360 - 24 - 28 - 26 =
// 282.
constexpr glm::vec2 kBadgeAt{-kHeroSize.x / 2 + 28.0f + kBadgeSize.x / 2, AdCard::kHeight / 2 - kInset - 28.0f - kBadgeSize.y / 2};
constexpr glm::vec2 kCloseSize{250.0f, 76.0f};
// The same from the top right corner: x = 596 - 24 - 125 = 447, y = 360 - 24 - 22 - 38 = 276.
constexpr glm::vec2 kCloseAt{kHeroSize.x / 2 - 24.0f - kCloseSize.x / 2, AdCard::kHeight / 2 - kInset - 22.0f - kCloseSize.y / 2};
constexpr glm::vec2 kIconAt{0.0f, kHeroAt.y - 10.0f};
constexpr float kIconSize = 240.0f;
// At its largest, 330 units centred on y 126, the disc spans -39 to 291 and so stays within the
// hero.
constexpr float kPulseSize = 300.0f; // canvas units at rest; it breathes by a tenth
constexpr float kPulsePeriod = 1.4f; // real seconds

constexpr Color kInk{0.06f, 0.07f, 0.1f, 1.0f};       // dark text on the accent colour
constexpr Color kCloseFace{0.1f, 0.12f, 0.17f, 0.9f}; // a quiet dark button on any hero
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kBadgeFace{0.96f, 0.96f, 0.98f, 1.0f}; // the "Ad" badge reads on any hero
constexpr Color kEarnedGreen{0.16f, 0.7f, 0.44f, 1.0f};

// Where the body's texts go, below the hero.
struct Layout {
    float titleY;
    float lineY;
    float captionY; // the caption, or the Learn more button that takes its place
};

// These are centres. The 80-unit Link button at -268 spans -228 to -308, clear of the line above
// it, which ends at -220. The rewarded line ends at -208, which leaves room for the progress bar
// at -238.
constexpr Layout kInterstitialLayout{-118, -188, -268};
constexpr Layout kRewardedLayout{-112, -176, 0};

// Works on a copy, so the ad's own colour is untouched. It scales the alpha rather than setting
// it: a colour with alpha 0.5 and a factor of 0.82 gives 0.41.
Color WithAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}


} // namespace

AdCard::AdCard(GameObject& overlay, Kind kind, std::function<void()> onClose, std::function<void()> onLink)
    : mKind(kind) {
    GameObject& root = AdWidgets::Fill(overlay, kind == Kind::Interstitial ? "Interstitial" : "Rewarded");
    mRoot = &root;
    // Takes every press: nothing under a full-screen ad can be clicked.
    AdWidgets::AddImage(AdWidgets::Fill(root, "Backdrop"), "dim-overlay", kWhite, true);
    BuildCard(root);
    if (kind == Kind::Rewarded) BuildVideoParts(root);

    if (kind == Kind::Interstitial) {
        Button& link = AdWidgets::MakeButton(root, "Link", {0, kInterstitialLayout.captionY}, {340, 80}, kWhite, 34);
        link.AddListener(std::move(onLink));
        AdWidgets::LabelOf(link).color = kInk;
        mLink = &link;
    }
    // Close is a child of the root, not of Card. Its card-centred offsets still fit because Card
    // is placed at the root's centre; moving Card would leave Close and Link behind.
    Button& close = AdWidgets::MakeButton(root, "Close", kCloseAt, kCloseSize, kCloseFace, 32);
    AdWidgets::LabelOf(close).color = kWhite;
    close.AddListener(std::move(onClose));
    mClose = &close;
    // Stays hidden until Present has filled in an ad.
    root.SetActive(false);
}

void AdCard::BuildCard(GameObject& root) {
    const Layout& layout = mKind == Kind::Interstitial ? kInterstitialLayout : kRewardedLayout;
    GameObject& card = AdWidgets::Place(root, "Card", {0, 0}, {kWidth, kHeight});
    // White here and on the hero, pulse, title, line and caption is only a starting colour:
    // Present sets each of them from the ad. The badge keeps the colours given here.
    mCard = &AdWidgets::AddImage(card, "rounded-panel", kWhite, true);
    mHero = &AdWidgets::AddImage(AdWidgets::Place(card, "Hero", kHeroAt, kHeroSize), "rounded-panel", kWhite, false);

    GameObject& badge = AdWidgets::Place(card, "Badge", kBadgeAt, kBadgeSize);
    mBadge = &AdWidgets::AddImage(badge, "rounded-panel", kBadgeFace, false);
    mBadgeText = &AdWidgets::MakeText(badge, "Text", {0, 0}, kBadgeSize, 30, kInk);
    mBadgeText->wrap = false;

    // Created before the icon that it shows behind, and centred on the same point.
    if (mKind == Kind::Rewarded)
        mPulse = &AdWidgets::AddImage(AdWidgets::Place(card, "Pulse", kIconAt, glm::vec2(kPulseSize)), "circle", kWhite,
                                      false);
    RawImage& icon = AdWidgets::Place(card, "Icon", kIconAt, glm::vec2(kIconSize)).AddComponent<RawImage>();
    icon.raycastTarget = false;
    mIcon = &icon;

    mTitle = &AdWidgets::MakeText(card, "Title", {0, layout.titleY}, {kWidth - 140, 96}, 64, kWhite);
    mLine = &AdWidgets::MakeText(card, "Line", {0, layout.lineY}, {kWidth - 160, 64}, 36, kWhite);
    if (mKind == Kind::Interstitial) {
        mCaption = &AdWidgets::MakeText(card, "Caption", {0, layout.captionY}, {kWidth - 200, 50}, 30, kWhite);
        mCaption->wrap = false;
    }
}

void AdCard::BuildVideoParts(GameObject& root) {
    GameObject& progress = AdWidgets::Place(root, "Progress", {0, -238}, {880, 24});
    AdWidgets::AddImage(progress, "bar-frame", kWhite, false);
    // Fill stretches over the whole frame; SetFillAmount then sets how much of it shows, from one
    // side to the other.
    GameObject& fill = AdWidgets::Fill(progress, "Fill");
    mProgressFill = &AdWidgets::AddImage(fill, "bar-fill", kWhite, false);
    mProgressFill->fillMethod = FillMethod::Horizontal;

    mCountdown = &AdWidgets::MakeText(root, "Countdown", {0, -292}, {800, 60}, 38, kWhite);
    mCountdown->wrap = false;

    // Takes nearly the same place as the countdown, so only one of them may be active: Present
    // shows the countdown, ShowEarned swaps them.
    GameObject& earned = AdWidgets::Place(root, "Earned", {0, -298}, {500, 76});
    AdWidgets::AddImage(earned, "rounded-panel", kEarnedGreen, false);
    AdWidgets::AddImage(AdWidgets::Place(earned, "Check", {-195, 0}, {46, 46}), "check", kWhite, false);
    // The text box starts where the check mark ends: 28 - 200 = -172 and -195 + 23 = -172.
    Text& label = AdWidgets::MakeText(earned, "Text", {28, 0}, {400, 60}, 36, kWhite);
    label.wrap = false;
    mEarned = &earned;
}

// The kinds are tested apart because each leaves the other's references null. Earned's Text child
// is looked up here because Present dereferences it without a check; a new part that is used that
// way needs a test here too.
bool AdCard::Alive() const {
    const bool common = mRoot && mCard && mHero && mBadge && mBadgeText && mIcon && mTitle && mLine && mClose;
    if (mKind == Kind::Interstitial) return common && mLink && mCaption;
    return common && mPulse && mProgressFill && mCountdown && mEarned && mEarned->FindChild("Text");
}

bool AdCard::Shown() const { return mRoot && mRoot->ActiveSelf(); }

void AdCard::Present(const HouseAd& ad, std::shared_ptr<Texture> icon, bool arabic) {
    if (!Alive()) return;
    mArabic = arabic;
    // No countdown value equals -1, so the next SetCloseLock or SetVideo writes its label even if
    // the last show stopped on the same number or used the other language.
    mShownSeconds = -1;
    mCard->color = ad.background;
    mHero->color = ad.Deep();
    AdWords::Write(*mBadgeText, AdWords::Ad(), arabic);
    mIcon->texture = std::move(icon);
    mTitle->color = ad.text;
    AdWords::Write(*mTitle, {ad.titleEnglish, ad.titleArabic}, arabic);
    mLine->color = WithAlpha(ad.text, 0.82f);
    AdWords::Write(*mLine, {ad.lineEnglish, ad.lineArabic}, arabic);
    if (Text* caption = mCaption.Get()) {
        // Caption and Link share one place, and the ad's link decides which is active. On a
        // rewarded card both references are null, so both blocks are skipped.
        caption->GetGameObject().SetActive(ad.link.empty());
        caption->color = ad.accent;
        AdWords::Write(*caption, AdWords::Caption(ad.kind), arabic);
    }
    if (Button* link = mLink.Get()) {
        link->GetGameObject().SetActive(!ad.link.empty());
        link->GetComponent<Image>()->color = ad.accent;
        AdWords::Write(AdWidgets::LabelOf(*link), AdWords::LearnMore(), arabic);
    }
    if (mKind == Kind::Rewarded) {
        mPulse->color = WithAlpha(ad.accent, 0.35f);
        mProgressFill->color = ad.accent;
        mCountdown->color = WithAlpha(ad.text, 0.9f);
        // Undoes what ShowEarned did in an earlier show, since the same objects serve each video.
        mCountdown->GetGameObject().SetActive(true);
        mEarned->SetActive(false);
        AdWords::Write(*mEarned->FindChild("Text")->GetComponent<Text>(), AdWords::RewardEarned(), arabic);
        mClose->interactable = true;
        AdWords::Write(AdWidgets::LabelOf(*mClose), AdWords::Skip(), arabic);
    }
    // Activated last, once the ad's texts and colours are in place.
    mRoot->SetActive(true);
}

void AdCard::Hide() {
    if (Alive()) mRoot->SetActive(false);
}

void AdCard::SetCloseLock(int secondsLeft) {
    if (!Alive() || secondsLeft == mShownSeconds) return;
    mShownSeconds = secondsLeft;
    // With 3 seconds left the button is disabled and counts down; at 0 it becomes clickable and
    // reads as a plain close. Present does not set an interstitial's close label, so this call
    // must follow it.
    mClose->interactable = secondsLeft <= 0;
    AdWords::Write(AdWidgets::LabelOf(*mClose), secondsLeft > 0 ? AdWords::CloseIn(secondsLeft) : AdWords::Close(),
                   mArabic);
}

void AdCard::SetVideo(float progress, int secondsLeft, float seconds) {
    if (!Alive() || mKind != Kind::Rewarded) return;
    mProgressFill->SetFillAmount(progress);
    // Maps the sine from -1..1 to 0..1. At 0 s breath is 0.5 and the disc 315 units wide; at 0.35
    // s, a quarter period, it is 1 and 330; at 1.05 s it is 0 and 300.
    const float breath = 0.5f + 0.5f * std::sin(seconds * units::kTwoPi / kPulsePeriod);
    mPulse->GetComponent<RectTransform>()->sizeDelta = glm::vec2(kPulseSize * (1.0f + 0.1f * breath));
    if (secondsLeft != mShownSeconds) {
        mShownSeconds = secondsLeft;
        AdWords::Write(*mCountdown, AdWords::RewardIn(secondsLeft), mArabic);
    }
}

void AdCard::ShowEarned() {
    if (!Alive() || mKind != Kind::Rewarded) return;
    // Sets the bar full whatever progress the last SetVideo passed. The button needs only a new
    // label, as Present already made it interactable.
    mProgressFill->SetFillAmount(1.0f);
    mCountdown->GetGameObject().SetActive(false);
    mEarned->SetActive(true);
    AdWords::Write(AdWidgets::LabelOf(*mClose), AdWords::Close(), mArabic);
}

} // namespace vornask
