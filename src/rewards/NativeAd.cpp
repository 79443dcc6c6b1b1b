/*
 * Finds the controller, sets its RawImg to this object, and only then requests the native ad.
 */
#include "rewards/NativeAd.h"

#include "platform/core/Engine.h"
#include "rewards/AdCalls.h"

namespace vornask {

void NativeAd::Start() {
    AdCalls* ads = GetEngine().FindObjectOfType<AdCalls>();
    _ads = Ref<AdCalls>(ads);
    if (!ads) return;
    ads->RawImg = Ref<GameObject>(&GetGameObject());
    ads->RequestNativeAd();
}

} // namespace vornask
