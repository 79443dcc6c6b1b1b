#pragma once
// AdNotice: a short toast on the ad overlay, for the game to tell the player something
// about ads ("No video available right now"), in English or Arabic as the player reads.
// It shows for AdOverlay::kNoticeSeconds of real time (so also while the game is
// paused), takes no presses, and a new notice replaces the one showing. Found through
// the engine's services once the local networks are installed.
#include <memory>
#include <string>

namespace vornask {

class AdRuntime;

class AdNotice {
public:
    explicit AdNotice(std::weak_ptr<AdRuntime> runtime) : mRuntime(std::move(runtime)) {}
    virtual ~AdNotice() = default;

    // `arabic` in logical order.
    virtual void Show(const std::string& english, const std::string& arabic);
    virtual bool IsShowing() const;

private:
    std::weak_ptr<AdRuntime> mRuntime;
};

} // namespace vornask
