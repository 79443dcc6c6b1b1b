#pragma once
// LocalAdNetworks: the game's own ad networks put into a run. The game ships no
// third-party ad code and reaches no ad server: both networks fill their requests with
// the house ads of the catalogue and show them on the ad overlay (AdOverlay.h lists its
// objects), timed by the shared AdSimulation, which tests and automation may change at
// any time.
//
//     LocalAdNetworks::Install(engine, simulation, HouseAdCatalogue::LoadDefault(),
//                              [] { return playerReadsArabic; });
//     engine.GetServices().Get<FirstAdNetwork>()->Initialize([] { ... });
//     LocalAdNetworks::ShowNotice(engine, "No video available", "لا يوجد فيديو متاح");
//
// Install registers FirstAdNetwork, SecondAdNetwork, AdSimulation and AdNotice in the
// engine's services and adds the system that polls them (AdPollSystem). Every event is
// raised on the main thread, from a frame poll or from the player's press on the
// overlay, never inside the call that caused it. While a full-screen ad shows, game
// time is paused and sound muted (ScreenPause.h), and both are given back when it closes.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/HouseAdCatalogue.h"

namespace vornask {

class AdRuntime;
class Engine;
class LocalFirstNetwork;
class LocalSecondNetwork;
struct AdSimulation;

class LocalAdNetworks {
public:
    struct Installed {
        std::shared_ptr<AdRuntime> runtime;
        std::shared_ptr<LocalFirstNetwork> first;
        std::shared_ptr<LocalSecondNetwork> second;
    };

    // A null simulation gets the defaults. `arabic` is asked at each show (empty: English).
    static Installed Install(Engine& engine, std::shared_ptr<AdSimulation> simulation, HouseAdCatalogue catalogue,
                             std::function<bool()> arabic);
    // The notice toast (AdNotice.h); false when the networks are not installed.
    static bool ShowNotice(Engine& engine, const std::string& english, const std::string& arabic);
};

} // namespace vornask
