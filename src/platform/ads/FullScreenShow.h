#pragma once
// FullScreenShow: the timing of one full-screen ad on the screen, in real seconds from
// its start (game time is paused under it). An interstitial can be closed once its close
// delay has passed; a rewarded video plays for its length, and its end is reached once,
// at the first frame poll at or after it: that is the "reward earned" moment. Closed
// before its end, a rewarded video is skipped. The delay and the length are the
// simulation's at the start of the show.
#include <functional>

#include "platform/ads/HouseAd.h"

namespace vornask {

struct AdSimulation;

enum class FullScreenKind { Interstitial, Rewarded };

// What a network asks of a show and hears back from it.
struct FullScreenRequest {
    FullScreenKind kind = FullScreenKind::Interstitial;
    HouseAd ad;
    std::function<void()> onEarned;               // rewarded: played to its end (frame poll)
    std::function<void(bool completed)> onClosed; // the player closed it; completed: an
                                                  // interstitial, or a video played to its end
};

class FullScreenShow {
public:
    FullScreenShow(FullScreenRequest request, const AdSimulation& simulation, double now);

    FullScreenKind Kind() const { return mRequest.kind; }
    const HouseAd& Ad() const { return mRequest.ad; }
    FullScreenRequest& Request() { return mRequest; }

    bool CanClose(double now) const;
    // Interstitial: whole seconds until it can be closed, 0 once it can.
    int SecondsUntilClosable(double now) const;
    // Rewarded: share of the video played (0..1) and whole seconds left.
    float Progress(double now) const;
    int SecondsLeft(double now) const;
    float Elapsed(double now) const { return static_cast<float>(now - mStart); }
    // True once: the first call at or after the video's end.
    bool ReachesEnd(double now);
    bool Completed() const { return Kind() == FullScreenKind::Interstitial || mEnded; }

private:
    FullScreenRequest mRequest;
    double mStart;
    float mCloseDelay; // real seconds
    float mLength;     // real seconds
    bool mEnded = false;
};

} // namespace vornask
