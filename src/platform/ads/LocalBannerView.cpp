/*
 * Shows house ads on one reusable banner strip of the ad overlay. LoadAd asks the runtime for an
 * ad, and the answer fills the strip before OnAdLoaded is raised. The mLoading flag admits one
 * request at a time and also cancels: Destroy clears it, so a late answer is dropped without an
 * event.
 */
#include "platform/ads/LocalBannerView.h"

#include "platform/ads/AdBannerStrip.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdRuntime.h"
#include "platform/core/GameObject.h"

namespace vornask {

LocalBannerView::LocalBannerView(std::weak_ptr<AdRuntime> runtime, std::string unitId, AdSizes size,
                                 AdPosition position)
    : mRuntime(std::move(runtime)), mUnitId(std::move(unitId)), mSize(size), mPosition(position) {}

LocalBannerView::~LocalBannerView() { RemoveStrip(); }

void LocalBannerView::LoadAd(const AdRequest&) {
    auto runtime = mRuntime.lock();
    if (!runtime || mDestroyed || mLoading) return;
    mLoading = true;
    std::weak_ptr<LocalBannerView> weak = weak_from_this();
    runtime->RequestLoad(mUnitId, [weak](const HouseAd* ad, const std::string& error) {
        auto self = weak.lock();
        if (!self || !self->mLoading) return;
        self->mLoading = false;
        if (self->mDestroyed) return;
        if (!ad) {
            self->OnAdFailedToLoad.Emit(error);
            return;
        }
        self->Loaded(*ad);
        self->OnAdLoaded.Emit();
    });
}

void LocalBannerView::Loaded(const HouseAd& ad) {
    auto runtime = mRuntime.lock();
    if (!runtime) return;
    // A strip that was destroyed elsewhere is replaced; a live one is kept and only refilled.
    if (!mStrip || mStrip->IsDestroyed()) mStrip = &runtime->Overlay().AddBanner(mSize, mPosition);
    AdBannerStrip::Fill(*mStrip, ad, runtime->IconOf(ad), runtime->Arabic());
}

void LocalBannerView::Destroy() {
    mDestroyed = true;
    mLoading = false;
    RemoveStrip();
}

bool LocalBannerView::IsShown() const { return !mDestroyed && mStrip && !mStrip->IsDestroyed(); }

void LocalBannerView::RemoveStrip() {
    // The reference is cleared before the overlay is called, so the destructor's call after
    // Destroy finds no strip and does nothing. Without a runtime there is no overlay to ask, and
    // only the reference is dropped.
    GameObject* strip = mStrip.Get();
    mStrip.Reset();
    auto runtime = mRuntime.lock();
    if (strip && runtime && !strip->IsDestroyed()) runtime->Overlay().RemoveBanner(*strip);
}

} // namespace vornask
