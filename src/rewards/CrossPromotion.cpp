/*
 * Activates the first panel in the list; an empty list or unset reference does nothing.
 */
#include "rewards/CrossPromotion.h"

#include "platform/core/GameObject.h"

namespace vornask {

void CrossPromotion::CallCrossPromoAd() {
    if (AdsArray.empty()) return;
    if (GameObject* panel = AdsArray.front().Get()) panel->SetActive(true);
}

} // namespace vornask
