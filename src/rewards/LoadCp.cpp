/*
 * Opens the link that CpID selects from the shared cpManager list, then reports the link text
 * itself as the analytics event, even when no opener exists.
 */
#include "rewards/LoadCp.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/LinkOpener.h"
#include "rewards/cpManager.h"

namespace vornask {

void LoadCp::OpenLink() {
    cpManager* switches = cpManager::instance->Get();
    // With three links, CpID 0 to 2 passes; -1 or 3 does nothing.
    if (!switches || CpID < 0 || static_cast<std::size_t>(CpID) >= switches->_links.size()) return;
    const std::string link = switches->_links[static_cast<std::size_t>(CpID)].Link;
    Log::Debug("link is ", link);
    Services& services = GetEngine().GetServices();
    if (LinkOpener* links = services.Get<LinkOpener>()) links->Open(link);
    if (Analytics* analytics = services.Get<Analytics>()) analytics->ReportEvent(link);
}

} // namespace vornask
