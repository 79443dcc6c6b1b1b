/*
 * Opens the promoted page and raises the profile's promotion counter; the steps are independent,
 * so the counter rises even when no link opener exists.
 */
#include "rewards/CustomOpenLink.h"

#include "flow/PlayerInventory.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/LinkOpener.h"

namespace vornask {

void CustomOpenLink::ButtonPress() {
    if (LinkOpener* links = GetEngine().GetServices().Get<LinkOpener>()) links->Open(AndroidLink);
    else Log::Warning("Cross promotion: no link opener in this run");
    if (PlayerInventory* profile = PlayerInventory::Instance()) profile->SetIncPromoCount(kCounterStep);
}

} // namespace vornask
