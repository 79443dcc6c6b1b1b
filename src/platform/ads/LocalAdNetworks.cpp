/*
 * Builds the shared ad runtime and hangs both networks, the notice toast and the poll system on
 * it. The engine's services then give callers the networks by interface, while Installed returns
 * the concrete objects. Notices depend on Install having run, since ShowNotice looks the toast up
 * in those services.
 */
#include "platform/ads/LocalAdNetworks.h"

#include "platform/ads/AdNotice.h"
#include "platform/ads/AdPollSystem.h"
#include "platform/ads/AdRuntime.h"
#include "platform/ads/AdSimulation.h"
#include "platform/ads/LocalFirstNetwork.h"
#include "platform/ads/LocalSecondNetwork.h"
#include "platform/core/Engine.h"

namespace vornask {

LocalAdNetworks::Installed LocalAdNetworks::Install(Engine& engine, std::shared_ptr<AdSimulation> simulation,
                                                    HouseAdCatalogue catalogue, std::function<bool()> arabic) {
    Installed installed;
    installed.runtime =
        std::make_shared<AdRuntime>(engine, std::move(simulation), std::move(catalogue), std::move(arabic));
    installed.first = std::make_shared<LocalFirstNetwork>(installed.runtime);
    installed.second = std::make_shared<LocalSecondNetwork>(installed.runtime);
    Services& services = engine.GetServices();
    services.Set<FirstAdNetwork>(installed.first);
    services.Set<SecondAdNetwork>(installed.second);
    // Taken from the runtime and not from the parameter: the parameter was moved away above, and
    // may have been null. Callers who change this object therefore change the timing that the
    // networks read.
    services.Set<AdSimulation>(installed.runtime->SharedSimulation());
    services.Set<AdNotice>(std::make_shared<AdNotice>(installed.runtime));
    engine.AddSystem(std::make_unique<AdPollSystem>(installed.runtime));
    return installed;
}

bool LocalAdNetworks::ShowNotice(Engine& engine, const std::string& english, const std::string& arabic) {
    AdNotice* notice = engine.GetServices().Get<AdNotice>();
    if (!notice) return false;
    notice->Show(english, arabic);
    return true;
}

} // namespace vornask
