/*
 * Owns the scene objects of the ad overlay: both cards, the notice and the banner strips. Root
 * builds them on demand, and Card, AddBanner and ShowNotice go through it, so each also repairs an
 * overlay that has lost parts. The covering flag is kept apart from the scene objects, so a
 * rebuild or a later banner picks it up. A notice is a deadline set by ShowNotice, which Tick
 * compares with the caller's clock to fade and hide it.
 */
#include "platform/ads/AdOverlay.h"

#include <algorithm>

#include "platform/ads/AdBannerStrip.h"
#include "platform/ads/AdWidgets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace vornask {
namespace {

constexpr Color kNoticeFace{0.08f, 0.1f, 0.16f, 0.94f};
constexpr Color kNoticeInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kNoticeFade = 0.3f; // real seconds at the end of a notice

} // namespace

AdOverlay::AdOverlay(Engine& engine, std::function<void()> onClose, std::function<void()> onLink)
    : mEngine(engine), mOnClose(std::move(onClose)), mOnLink(std::move(onLink)) {}

AdOverlay::~AdOverlay() = default;

bool AdOverlay::Built() const {
    // The root is tested for null and for IsDestroyed(). Losing a single card part also counts as
    // not built, which makes the next Root() call replace everything.
    return mRoot && !mRoot->IsDestroyed() && mCanvas && mNoticeFace && mNoticeText && mInterstitial &&
           mInterstitial->Alive() && mRewarded && mRewarded->Alive();
}

GameObject& AdOverlay::Root() {
    if (!Built()) Build();
    return *mRoot;
}

void AdOverlay::Build() {
    if (mRoot) {
        Log::Warning("Ads: the ad overlay lost some of its objects; building it again");
        mEngine.Destroy(*mRoot);
    }
    // The old strips went with the old root and are not recreated. The new notice starts hidden,
    // so its deadline goes too.
    mBanners.clear();
    mNoticeUntil.reset();
    GameObject& root = mEngine.CreateObject(kName);
    mEngine.MarkPersistent(root);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kSortingOrder;
    // Keeps the canvas modal when the overlay is rebuilt while a card covers the screen.
    canvas.modal = mCovering;
    root.AddComponent<RectTransform>().Stretch();
    mRoot = &root;
    mCanvas = &canvas;

    // The callbacks are copied, not moved, because both cards need them and Build may run again.
    mInterstitial = std::make_unique<AdCard>(root, AdCard::Kind::Interstitial, mOnClose, mOnLink);
    mRewarded = std::make_unique<AdCard>(root, AdCard::Kind::Rewarded, mOnClose, mOnLink);

    GameObject& notice = AdWidgets::Place(root, "Notice", {0, -340}, {1100, 104});
    RectTransform& noticeRect = *notice.GetComponent<RectTransform>();
    // Pins the notice to the bottom centre of the screen, replacing the centred position given to
    // Place; its lower edge then sits 150 units up.
    noticeRect.anchorMin = noticeRect.anchorMax = noticeRect.pivot = {0.5f, 0.0f};
    noticeRect.anchoredPosition = {0.0f, 150.0f};
    mNoticeFace = &AdWidgets::AddImage(notice, "rounded-panel", kNoticeFace, false);
    mNoticeText = &AdWidgets::MakeText(notice, "Text", {0, 0}, {1040, 90}, 38, kNoticeInk);
    mNoticeText->wrap = false;
    mNoticeText->bestFit = true;
    mNoticeText->minFontSize = 22;
    mNoticeText->maxFontSize = 38;
    notice.SetActive(false);
}

AdCard& AdOverlay::Card(AdCard::Kind kind) {
    Root();
    return kind == AdCard::Kind::Interstitial ? *mInterstitial : *mRewarded;
}

void AdOverlay::SetCovering(bool covering) {
    // Stored before the Built test, so that Build and AddBanner can apply it later without this
    // call having to build anything.
    mCovering = covering;
    if (!Built()) return;
    mCanvas->modal = covering;
    for (const Ref<GameObject>& banner : mBanners)
        if (GameObject* strip = banner.Get()) strip->SetActive(!covering);
}

std::string AdOverlay::FreeBannerName() const {
    for (int n = 1;; ++n) {
        const std::string name = "Banner" + std::to_string(n);
        // Only live strips hold a name: with Banner1 and Banner3 alive the result is Banner2. The
        // list is finite, so the loop ends.
        const bool taken = std::any_of(mBanners.begin(), mBanners.end(), [&](const Ref<GameObject>& b) {
            return b && !b->IsDestroyed() && b->Name() == name;
        });
        if (!taken) return name;
    }
}

GameObject& AdOverlay::AddBanner(AdSizes size, AdPosition position) {
    // Must come before mBanners is used, because a rebuild clears the list.
    GameObject& root = Root();
    std::erase_if(mBanners, [](const Ref<GameObject>& b) { return !b || b->IsDestroyed(); });
    GameObject& strip = AdBannerStrip::Build(root, FreeBannerName(), size, position);
    strip.SetActive(!mCovering);
    mBanners.emplace_back(strip);
    return strip;
}

void AdOverlay::RemoveBanner(GameObject& strip) {
    // Drops the reference before the strip is destroyed, and clears out dead references on the
    // way.
    std::erase_if(mBanners, [&](const Ref<GameObject>& b) { return !b || b.Get() == &strip; });
    mEngine.Destroy(strip);
}

void AdOverlay::ShowNotice(const Words& words, bool arabic, double now) {
    Root();
    AdWords::Write(*mNoticeText, words, arabic);
    // Restores full opacity, since the notice being replaced may be partly faded.
    mNoticeFace->color = kNoticeFace;
    mNoticeText->color = kNoticeInk;
    mNoticeFace->GetGameObject().SetActive(true);
    mNoticeUntil = now + kNoticeSeconds;
}

bool AdOverlay::NoticeShown() const { return Built() && mNoticeFace->GetGameObject().ActiveSelf(); }

void AdOverlay::Tick(double now) {
    if (!mNoticeUntil || !Built()) return;
    const double left = *mNoticeUntil - now;
    if (left <= 0.0) {
        mNoticeFace->GetGameObject().SetActive(false);
        mNoticeUntil.reset();
        return;
    }
    // A notice shown at 10.0 s stays opaque until 12.7 s. At 12.85 s, 0.15 s are left, so fade is
    // 0.5 and the face's alpha 0.47; at 13.0 s it is hidden.
    const float fade = static_cast<float>(std::min(left / kNoticeFade, 1.0));
    mNoticeFace->color = {kNoticeFace.r, kNoticeFace.g, kNoticeFace.b, kNoticeFace.a * fade};
    mNoticeText->color = {kNoticeInk.r, kNoticeInk.g, kNoticeInk.b, kNoticeInk.a * fade};
}

} // namespace vornask
