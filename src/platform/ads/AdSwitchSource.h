#pragma once
// AdSwitchSource: the server the publisher's remote ad switches come from when the player
// (or a test) names one on the command line; empty means the game's own settings hold.
#include <string>

namespace vornask {

struct AdSwitchSource {
    std::string server; // "http://host:port", no trailing slash
};

} // namespace vornask
