#pragma once
// GameApp: one launch of the game: data directory and log, the engine with its services
// and scenes, then the windowed loop, the headless loop or an automation script.
#include <memory>
#include <string>

#include "app/AutomationHooks.h"
#include "app/CommandLine.h"

namespace vornask {

class Engine;
class Input;

class GameApp {
public:
    explicit GameApp(GameOptions options);
    ~GameApp();

    // Returns the process exit code.
    int Run();

    // Set-up without running a loop (tests drive the engine themselves).
    bool Setup(std::string& error);
    Engine& GetEngine() { return *mEngine; }
    const std::string& DataDir() const { return mDataDir; }

private:
    bool StartFirstScene(std::string& error);
    int RunScript();
    int RunHeadless();
    int RunWindowed();

    GameOptions mOptions;
    std::string mDataDir;
    std::unique_ptr<Engine> mEngine;
    std::shared_ptr<Input> mInput;
    AutomationHooks mHooks;
};

} // namespace vornask
