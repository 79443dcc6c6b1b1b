#pragma once
// AdRuntime: what the local ad networks share in one run: the engine, the simulation
// settings, the real-time scheduler and its frame poll, the fill draws, the house-ad
// catalogue, the overlay and the one full-screen show that may be on the screen.
//
// Ad objects hold it weakly (a dropped network or engine leaves them inert), and every
// callback it runs for them holds the ad weakly: an ad dropped while it loads or shows
// hears nothing more, and a show whose ad was dropped still pauses and gives the game
// back as usual. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ads/AdFill.h"
#include "platform/ads/AdScheduler.h"
#include "platform/ads/FullScreenShow.h"
#include "platform/ads/HouseAdCatalogue.h"
#include "platform/ads/ScreenPause.h"

namespace vornask {

class AdOverlay;
class Engine;
class Texture;
struct AdSimulation;

class AdRuntime : public std::enable_shared_from_this<AdRuntime> {
public:
    // What a load hears: the house ad that filled it, or null and the network's message.
    using LoadDone = std::function<void(const HouseAd* ad, const std::string& error)>;

    static constexpr const char* kNoFill = "No fill";
    static constexpr const char* kNoUnit = "Invalid request: the ad unit identifier is empty";

    // `arabic` tells at each show whether the player reads Arabic (empty: English). Made
    // with std::make_shared (the overlay's buttons hold it weakly).
    AdRuntime(Engine& engine, std::shared_ptr<AdSimulation> simulation, HouseAdCatalogue catalogue,
              std::function<bool()> arabic);
    ~AdRuntime();
    AdRuntime(const AdRuntime&) = delete;

    Engine& GetEngine() const { return mEngine; }
    const AdSimulation& Simulation() const { return *mSimulation; }
    const std::shared_ptr<AdSimulation>& SharedSimulation() const { return mSimulation; }
    const HouseAdCatalogue& Catalogue() const { return mCatalogue; }
    double Now() const; // real seconds since start-up
    bool Arabic() const;

    // Runs `task` from a frame poll `seconds` (real, at least the next poll) from now.
    void After(float seconds, AdScheduler::Task task);
    // A load for `unitId`: after the simulation's latency, filled with the next house ad
    // at the fill rate, else "No fill".
    void RequestLoad(const std::string& unitId, LoadDone done);
    // The next house ad, in catalogue order.
    const HouseAd& NextAd();
    std::shared_ptr<Texture> IconOf(const HouseAd& ad);

    // Puts a full-screen ad on the screen; false, with nothing shown, when shows fail
    // (the simulation's failShows) or another full-screen ad is already up.
    bool ShowFullScreen(FullScreenRequest request);
    bool IsShowingFullScreen() const { return static_cast<bool>(mShow); }
    // The Close button: ends the show when it may be closed.
    void CloseFullScreen();

    // Built on first use; the runtime must be owned by a shared_ptr by then.
    AdOverlay& Overlay();
    void ShowNotice(const std::string& english, const std::string& arabic);

    // The frame poll: due tasks, the show's countdown and its end, the notice.
    void Poll();

private:
    void Refresh(double now);
    void EndShow(bool playerClosed);
    void OpenLink();

    Engine& mEngine;
    std::shared_ptr<AdSimulation> mSimulation;
    HouseAdCatalogue mCatalogue;
    std::function<bool()> mArabic;
    AdScheduler mScheduler;
    AdFill mFill;
    ScreenPause mPause;
    std::unique_ptr<AdOverlay> mOverlay;
    std::unique_ptr<FullScreenShow> mShow;
    std::map<std::string, std::shared_ptr<Texture>> mIcons; // by house-ad id
    std::size_t mNextAd = 0;
};

} // namespace vornask
