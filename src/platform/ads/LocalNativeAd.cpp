/*
 * Counts and logs an impression per registration, repeats included; a destroyed object is refused
 * and counts nothing.
 */
#include "platform/ads/LocalNativeAd.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace vornask {

bool LocalNativeAd::RegisterIconImageGameObject(GameObject& object) {
    if (object.IsDestroyed()) return false;
    ++mImpressions;
    Log::Info("Ads: native ad '", mAd.id, "' shown on '", object.Name(), "'");
    return true;
}

} // namespace vornask
