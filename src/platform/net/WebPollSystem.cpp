/*
 * Passes the engine's poll step on to the client, if there is one.
 */
#include "platform/net/WebPollSystem.h"

#include "platform/net/WebClient.h"

namespace vornask {

void WebPollSystem::OnPoll(Engine&) {
    if (mClient) mClient->Poll();
}

} // namespace vornask
