#pragma once
// AdPollSystem: the engine system that drives the local ad networks: each frame poll
// (frame step 8) it runs their due work, advances the ad on the screen and the notice.
#include <memory>

#include "platform/core/EngineSystem.h"

namespace vornask {

class AdRuntime;

class AdPollSystem final : public EngineSystem {
public:
    explicit AdPollSystem(std::shared_ptr<AdRuntime> runtime) : mRuntime(std::move(runtime)) {}
    void OnPoll(Engine&) override;

private:
    std::shared_ptr<AdRuntime> mRuntime;
};

} // namespace vornask
