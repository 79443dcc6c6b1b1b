/*
 * Forwards each engine poll to the shared runtime's Poll.
 */
#include "platform/ads/AdPollSystem.h"

#include "platform/ads/AdRuntime.h"

namespace vornask {

void AdPollSystem::OnPoll(Engine&) { mRuntime->Poll(); }

} // namespace vornask
