/*
 * Passes notices to the runtime through a weak pointer; once the runtime is gone, Show does
 * nothing and IsShowing is false.
 */
#include "platform/ads/AdNotice.h"

#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdRuntime.h"

namespace vornask {

void AdNotice::Show(const std::string& english, const std::string& arabic) {
    if (auto runtime = mRuntime.lock()) runtime->ShowNotice(english, arabic);
}

bool AdNotice::IsShowing() const {
    auto runtime = mRuntime.lock();
    // Overlay() may create the AdOverlay, but asking builds no scene objects.
    return runtime && runtime->Overlay().NoticeShown();
}

} // namespace vornask
