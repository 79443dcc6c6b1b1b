#pragma once
// CommandLine: the options of the vornask program.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace vornask {

struct GameOptions {
    bool headless = false;
    std::string script;      // automation script file, "-" for standard input
    std::string scene;       // start at this scene instead of the first one
    std::string dataDir;     // empty: the default data directory
    std::string assetDir;    // empty: search for the asset folder
    float fixedDt = 1.0f / 60.0f; // seconds per frame when headless
    unsigned seed = 0;
    bool seedGiven = false;
    LogLevel logLevel = LogLevel::Info;
    bool fullscreen = false;
    std::optional<int> fpsCap; // frames a second without vsync, 0: none (empty: the stored one)
    std::string screenshot;  // write a PNG of the last frame here, then exit
    long long frames = -1;   // frames to run before exiting (-1: run on); 1 with --screenshot
    int quality = -1;        // quality preset 0..5 (-1: the game's own choice)
    std::vector<std::string> adSettings;     // "KEY=VALUE" for the local ad networks
    std::vector<std::string> deviceSettings; // "KEY=VALUE" for what the device reports
    std::string adSwitches;  // server of the remote ad switches ("http://host:port")
    double clockOffset = 0.0; // seconds the wall clock runs ahead of the system's (negative: behind)
    bool analytics = true;   // write analytics events to the data directory
    bool showVersion = false;
    bool showHelp = false;
};

struct CommandLineResult {
    std::optional<GameOptions> options; // empty when the command line is wrong
    std::string error;                  // what was wrong
};

class CommandLine {
public:
    static CommandLineResult Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

} // namespace vornask
