#pragma once
// GameServices: the facilities one launch of the game provides to its components
// (preference stores in the data directory and their PrefDatabase, whose
// TakePlayerNotice() says once when progress cannot be saved this run; device
// information, the wall clock, analytics, web requests, the ad networks' settings,
// links, quitting),
// and the automation hooks that read them.
#include <string>
#include <vector>

#include "app/AutomationHooks.h"

namespace vornask {

class Engine;

// What a launch asks of its services beyond the data directory.
struct ServiceOptions {
    bool analytics = true;                  // write analytics.jsonl
    std::vector<std::string> device;        // "KEY=VALUE" overrides of what the device reports
    double clockOffset = 0.0;               // seconds the wall clock runs ahead of the system's
};

// How a launch sets up the game's own ad networks.
struct AdServiceOptions {
    std::vector<std::string> settings; // "KEY=VALUE" (SettingCommands' ad keys)
    std::string switchServer;          // server of the remote ad switches; empty: the game's file
};

class GameServices {
public:
    static void Install(Engine& engine, const std::string& dataDir, const ServiceOptions& options = {});
    // The local ad networks, their overlay and notice, the switch server and the ad
    // automation hook. The game installs them; tests that want real ads do too.
    static void InstallAds(Engine& engine, const AdServiceOptions& options);
    // Fills the automation's preference reader from the installed stores.
    static void AddAutomationHooks(Engine& engine, AutomationHooks& hooks);
};

} // namespace vornask
