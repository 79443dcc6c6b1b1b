/*
 * Turns one LoadAd call into one event, failure or loaded ad. The callback holds weak references,
 * so a load in flight keeps neither the loader nor the runtime alive.
 */
#include "platform/ads/LocalAdLoader.h"

#include "platform/ads/AdRuntime.h"
#include "platform/ads/LocalNativeAd.h"

namespace vornask {

void LocalAdLoader::LoadAd(const AdRequest&) {
    auto runtime = mRuntime.lock();
    if (!runtime) return;
    std::weak_ptr<LocalAdLoader> weak = weak_from_this();
    std::weak_ptr<AdRuntime> weakRuntime = runtime;
    runtime->RequestLoad(mUnitId, [weak, weakRuntime](const HouseAd* ad, const std::string& error) {
        auto self = weak.lock();
        auto runtime = weakRuntime.lock();
        if (!self || !runtime) return;
        if (!ad) {
            self->OnAdFailedToLoad.Emit(error);
            return;
        }
        // The native ad may outlive the runtime, so its language query holds a weak reference and
        // answers false once the runtime is gone.
        std::weak_ptr<AdRuntime> language = runtime;
        auto native = std::make_shared<LocalNativeAd>(*ad, runtime->IconOf(*ad), [language] {
            auto r = language.lock();
            return r && r->Arabic();
        });
        self->OnUnifiedNativeAdLoaded.Emit(native);
    });
}

} // namespace vornask
