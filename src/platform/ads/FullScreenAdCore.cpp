/*
 * Moves one ad through its stages and turns the runtime's answers into the Raise calls that
 * subclasses implement. StartLoad stores a copy of the house ad it is given; StartShow passes a
 * copy on with callbacks that spend the ad and report the close.
 */
#include "platform/ads/FullScreenAdCore.h"

#include "platform/ads/AdRuntime.h"

namespace vornask {

FullScreenAdCore::FullScreenAdCore(std::weak_ptr<AdRuntime> runtime, std::string unitId, FullScreenKind kind)
    : mRuntime(std::move(runtime)), mUnitId(std::move(unitId)), mKind(kind) {}

void FullScreenAdCore::StartLoad() {
    auto runtime = mRuntime.lock();
    if (!runtime || mStage != Stage::Idle) return;
    mStage = Stage::Loading;
    std::weak_ptr<FullScreenAdCore> weak = weak_from_this();
    runtime->RequestLoad(mUnitId, [weak](const HouseAd* ad, const std::string& error) {
        auto self = weak.lock();
        if (!self || self->mStage != Stage::Loading) return;
        if (!ad) {
            // Idle before the event, so a handler can start another load at once.
            self->mStage = Stage::Idle;
            self->RaiseFailedToLoad(error);
            return;
        }
        self->mAd = *ad;
        self->mStage = Stage::Loaded;
    });
}

void FullScreenAdCore::Spend() {
    mStage = Stage::Idle;
    mAd.reset();
}

void FullScreenAdCore::StartShow() {
    auto runtime = mRuntime.lock();
    if (!runtime || mStage != Stage::Loaded) return;
    std::weak_ptr<FullScreenAdCore> weak = weak_from_this();
    FullScreenRequest request;
    request.kind = mKind;
    // mAd is set whenever the stage is Loaded, so this needs no check of its own.
    request.ad = *mAd;
    request.onEarned = [weak] {
        if (auto self = weak.lock()) self->RaiseEarned();
    };
    request.onClosed = [weak](bool) {
        auto self = weak.lock();
        if (!self) return;
        // Spent first, because StartLoad ignores a call from a close handler unless the stage is
        // Idle.
        self->Spend();
        self->RaiseClosed();
    };
    mStage = Stage::Showing;
    if (runtime->ShowFullScreen(std::move(request))) return;
    Spend();
    runtime->After(0.0f, [weak] {
        if (auto self = weak.lock()) self->RaiseClosed();
    });
}

} // namespace vornask
