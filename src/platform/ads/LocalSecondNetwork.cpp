/*
 * Runs a fixed set of placements through a cycle of loading, ready, showing and loading again, and
 * reports each step to the registered listeners. Start sets off the first loads, Show spends a
 * ready ad, and Closed reports the result and reloads. Callbacks given to the runtime hold the
 * network weakly and look placements up by id. Initialize must have completed before a Show can
 * succeed.
 */
#include "platform/ads/LocalSecondNetwork.h"

#include <algorithm>
#include <utility>

#include "platform/ads/AdRuntime.h"
#include "platform/ads/AdSimulation.h"
#include "platform/core/Log.h"

namespace vornask {

// The list is filled here and never resized afterwards, so pointers returned by Find stay valid
// for the network's life.
LocalSecondNetwork::LocalSecondNetwork(std::shared_ptr<AdRuntime> runtime) : mRuntime(std::move(runtime)) {
    for (auto [id, kind] : {std::pair{kDefaultPlacement, FullScreenKind::Interstitial},
                            std::pair{kRewardedPlacement, FullScreenKind::Rewarded}}) {
        Placement placement;
        placement.id = id;
        placement.kind = kind;
        mPlacements.push_back(std::move(placement));
    }
}

// Walks a copy because a listener may add or remove listeners while being called. The check
// against the live list skips one removed meanwhile: if A removes B during its call, B is still in
// the copy but is not called. One added during the walk first hears the next event.
template <class F> void LocalSecondNetwork::Tell(F&& call) {
    const std::vector<SecondAdListener*> listeners = mListeners;
    for (SecondAdListener* listener : listeners)
        if (std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end()) call(*listener);
}

// Adding a listener twice keeps one entry, so it hears each event once. Only its address is
// stored: it must be removed before it is destroyed.
void LocalSecondNetwork::AddListener(SecondAdListener& listener) {
    if (std::find(mListeners.begin(), mListeners.end(), &listener) == mListeners.end()) mListeners.push_back(&listener);
}

void LocalSecondNetwork::RemoveListener(SecondAdListener& listener) { std::erase(mListeners, &listener); }

const LocalSecondNetwork::Placement* LocalSecondNetwork::Find(const std::string& id) const {
    auto it = std::find_if(mPlacements.begin(), mPlacements.end(), [&](const Placement& p) { return p.id == id; });
    return it == mPlacements.end() ? nullptr : &*it;
}

LocalSecondNetwork::Placement* LocalSecondNetwork::Find(const std::string& id) {
    return const_cast<Placement*>(std::as_const(*this).Find(id));
}

void LocalSecondNetwork::Initialize(const std::string& gameId, bool testMode) {
    std::weak_ptr<LocalSecondNetwork> weak = weak_from_this();
    if (gameId.empty()) {
        Log::Error("Ads: the second network needs a game identifier to start");
        // The state is left untouched, so a later Initialize with an identifier can still start
        // the network.
        mRuntime->After(0.0f, [weak] {
            if (auto self = weak.lock())
                self->Tell([](SecondAdListener& l) { l.OnVideoNetDidError("Initialize: the game identifier is empty"); });
        });
        return;
    }
    if (mStarting || mInitialized) {
        Log::Warning("Ads: the second network is already started; Initialize ignored");
        return;
    }
    mGameId = gameId;
    mTestMode = testMode;
    mStarting = true;
    mRuntime->After(mRuntime->Simulation().initLatency, [weak] {
        if (auto self = weak.lock()) self->Start();
    });
}

void LocalSecondNetwork::Start() {
    mStarting = false;
    mInitialized = true;
    Log::Info("Ads: the second network is ready", mTestMode ? " (test mode)" : "");
    for (const Placement& placement : mPlacements) Load(placement.id);
}

// Does nothing for an unknown placement or one that is loading, ready or showing, so a placement
// has at most one request in flight and an unused ad is not replaced.
void LocalSecondNetwork::Load(const std::string& id) {
    Placement* placement = Find(id);
    if (!placement || placement->loading || placement->ready || placement->showing) return;
    placement->loading = true;
    std::weak_ptr<LocalSecondNetwork> weak = weak_from_this();
    mRuntime->RequestLoad(id, [weak, id](const HouseAd* ad, const std::string&) {
        auto self = weak.lock();
        Placement* placement = self ? self->Find(id) : nullptr;
        if (!placement) return;
        placement->loading = false;
        if (!ad) {
            // The loading flag is already cleared, so the retry passes Load's guard. Retries have
            // no limit; they go on until a load fills or the network is gone.
            self->mRuntime->After(kRetrySeconds, [weak, id] {
                if (auto again = weak.lock()) again->Load(id);
            });
            return;
        }
        // The ad and the flag are set before the listeners hear of it, so one may call Show from
        // inside OnVideoNetReady.
        placement->ad = *ad;
        placement->ready = true;
        self->Tell([&id](SecondAdListener& l) { l.OnVideoNetReady(id); });
    });
}

bool LocalSecondNetwork::IsReady(const std::string& placementId) const {
    const Placement* placement = Find(placementId);
    return mInitialized && placement && placement->ready && !placement->showing;
}

// Reports a failed show from a later poll, so the caller of Show is not re-entered. An empty
// reason skips the error and leaves only the Failed result.
void LocalSecondNetwork::FailShow(const std::string& id, std::string reason) {
    std::weak_ptr<LocalSecondNetwork> weak = weak_from_this();
    mRuntime->After(0.0f, [weak, id, reason = std::move(reason)] {
        auto self = weak.lock();
        if (!self) return;
        if (!reason.empty()) self->Tell([&](SecondAdListener& l) { l.OnVideoNetDidError(reason); });
        self->Tell([&](SecondAdListener& l) { l.OnVideoNetDidFinish(id, ShowResult::Failed); });
    });
}

// The checks run from general to particular, so the reason names the first obstacle: before the
// start, even an unknown placement is reported as a network not started.
void LocalSecondNetwork::Show(const std::string& placementId) {
    Placement* placement = Find(placementId);
    if (!mInitialized) return FailShow(placementId, "Show: the network is not started");
    if (!placement) return FailShow(placementId, "Show: no placement '" + placementId + "'");
    if (!IsReady(placementId)) return FailShow(placementId, "Show: placement '" + placementId + "' is not ready");

    std::weak_ptr<LocalSecondNetwork> weak = weak_from_this();
    FullScreenRequest request;
    request.kind = placement->kind;
    request.ad = placement->ad;
    request.onClosed = [weak, placementId](bool completed) {
        if (auto self = weak.lock()) self->Closed(placementId, completed);
    };
    placement->ready = false;
    placement->showing = true;
    // On refusal the ad is already spent, so the placement loads anew. The showing flag must be
    // cleared first, or Load would turn the placement down.
    if (!mRuntime->ShowFullScreen(std::move(request))) {
        placement->showing = false;
        FailShow(placementId, {});
        Load(placementId);
        return;
    }
    placement->startUntold = true;
    mRuntime->After(0.0f, [weak, placementId] {
        if (auto self = weak.lock()) self->TellStart(placementId);
    });
}

// Called both from the poll after a show and from Closed. Whichever comes first clears the flag,
// so the start is told once per show.
void LocalSecondNetwork::TellStart(const std::string& id) {
    Placement* placement = Find(id);
    if (!placement || !placement->startUntold) return;
    placement->startUntold = false;
    Tell([&](SecondAdListener& l) { l.OnVideoNetDidStart(id); });
}

// A close can come before the poll that raises the start (a show made from a poll, closed
// at the next frame's input): the start is told first.
void LocalSecondNetwork::Closed(const std::string& id, bool completed) {
    TellStart(id);
    // Cleared before Load, which ignores a placement still showing; otherwise it would never load
    // again.
    if (Placement* placement = Find(id)) placement->showing = false;
    Load(id);
    const ShowResult result = completed ? ShowResult::Finished : ShowResult::Skipped;
    Tell([&](SecondAdListener& l) { l.OnVideoNetDidFinish(id, result); });
}

} // namespace vornask
