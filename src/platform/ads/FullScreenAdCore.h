#pragma once
// FullScreenAdCore: the life of one full-screen ad object of the first network (an
// interstitial or a rewarded video): idle, loading, loaded, showing, and back to idle
// once shown (spent: load it again for another show).
//
// LoadAd starts a load only from idle (one in flight answers for itself, a loaded ad
// stays loaded); its outcome comes from a later frame poll. Show works only on a loaded
// ad; a show that fails (the simulation's failShows, another ad on the screen) spends
// the ad and reports it closed, without reward, from the next poll. Callbacks hold the
// ad weakly: an ad its holder drops hears nothing more, and while it raises an event
// it keeps itself alive, so a handler may drop it.
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/FullScreenShow.h"
#include "platform/ads/HouseAd.h"

namespace vornask {

class AdRuntime;

class FullScreenAdCore : public std::enable_shared_from_this<FullScreenAdCore> {
public:
    enum class Stage { Idle, Loading, Loaded, Showing };

    FullScreenAdCore(std::weak_ptr<AdRuntime> runtime, std::string unitId, FullScreenKind kind);
    virtual ~FullScreenAdCore() = default;
    FullScreenAdCore(const FullScreenAdCore&) = delete;

    Stage GetStage() const { return mStage; }
    const std::string& UnitId() const { return mUnitId; }
    // The house ad it holds while loaded or showing.
    const HouseAd* Ad() const { return mAd ? &*mAd : nullptr; }

protected:
    void StartLoad();
    void StartShow();

    virtual void RaiseFailedToLoad(const std::string& message) = 0;
    virtual void RaiseEarned() {}
    virtual void RaiseClosed() = 0;

private:
    void Spend();

    std::weak_ptr<AdRuntime> mRuntime;
    std::string mUnitId;
    FullScreenKind mKind;
    Stage mStage = Stage::Idle;
    std::optional<HouseAd> mAd;
};

} // namespace vornask
