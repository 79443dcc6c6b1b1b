/*
 * Asks BotControl to drive the object tagged as the player.
 */
#include "content/sandbox/DemoDriver.h"

#include <string>

#include "drive/DriveUtil.h"
#include "platform/core/Log.h"
#include "platform/vehicle/BotControl.h"

namespace vornask {

void DemoDriver::Start() {
    std::string error;
    // A refusal is only logged, with its reason.
    if (!BotControl::Set(GetEngine(), kPlayerTag, true, error)) Log::Warning("The demo cannot start the bot: ", error);
}

} // namespace vornask
