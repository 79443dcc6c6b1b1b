#pragma once
// WebPollSystem: advances the run's WebClient once a frame, in frame step 8 (background
// work), so web requests progress without any component asking. It shares the client
// with whoever else holds it (the run's services), so either may go first.
#include <memory>

#include "platform/core/EngineSystem.h"

namespace vornask {

class WebClient;

class WebPollSystem final : public EngineSystem {
public:
    explicit WebPollSystem(std::shared_ptr<WebClient> client) : mClient(std::move(client)) {}
    void OnPoll(Engine&) override;
    WebClient* Client() const { return mClient.get(); }

private:
    std::shared_ptr<WebClient> mClient;
};

} // namespace vornask
