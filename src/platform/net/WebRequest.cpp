#include "platform/net/WebRequest.h"

namespace vornask {

void WebRequest::Finish(long status, bool networkError, std::string error) {
    if (mDone) return; // a finished request never changes again
    mStatus = status;
    mNetworkError = networkError;
    mError = std::move(error);
    if (networkError) {
        // A failed request keeps no body: an error page is not the document asked for.
        mText.clear();
        mTexture.reset();
    }
    mDone = true;
}

} // namespace vornask
