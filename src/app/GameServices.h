#pragma once
// GameServices: the facilities one launch of the game provides to its components
// (preference stores in the data directory, the ad networks' settings, links, quitting),
// and the automation hooks that read them.
#include <string>

#include "app/AutomationHooks.h"

namespace vornask {

class Engine;

class GameServices {
public:
    static void Install(Engine& engine, const std::string& dataDir);
    // Fills the automation's preference reader from the installed stores.
    static void AddAutomationHooks(Engine& engine, AutomationHooks& hooks);
};

} // namespace vornask
