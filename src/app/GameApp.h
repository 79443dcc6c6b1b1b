#pragma once
// GameApp: one launch of the game: data directory and log, the engine with its services
// and scenes, then the windowed loop, the headless loop or an automation script.
// Rendering: a window renders every frame; a headless run renders only for screenshots
// (automation's `screenshot FILE`, or --screenshot), offscreen, and needs no GPU
// otherwise.
#include <memory>
#include <string>

#include "app/AutomationHooks.h"
#include "app/CommandLine.h"
#include "app/GameServices.h"

namespace vornask {

class Engine;
class Input;
class Window;
class Renderer;
class OffscreenRenderer;
class DesktopWindowKeeper;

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

    // Exit code of a run whose renderer cannot start (its shaders do not build, no GL).
    static constexpr int kRendererFailed = 1;
    static constexpr int kDefaultWidth = 1280; // window and headless screenshots, pixels
    static constexpr int kDefaultHeight = 720;

private:
    bool StartFirstScene(std::string& error);
    AdServiceOptions AdOptions() const;
    int RunScript();
    int RunHeadless();
    int RunWindowed();
    // Opens the window with its renderer; false (and a message) when it cannot. Shaders
    // that do not build are logged and shown in a message box over the window.
    bool OpenWindow();
    // Logs that the renderer cannot start (a headless run's first picture included); the
    // run then ends with kRendererFailed.
    void RendererFailed(const std::string& error);
    void CloseWindow();
    // One windowed frame: the Screen size, events, the engine's frame (which renders),
    // rumble, the swap.
    bool WindowFrame(float realStep);
    bool TakeScreenshot(const std::string& file, std::string& error);
    std::string DesktopSettingsPath() const;
    // Writes --screenshot if asked; returns the exit code to use.
    int FinishWithScreenshot(int code);

    GameOptions mOptions;
    std::string mDataDir;
    std::unique_ptr<Engine> mEngine;
    std::shared_ptr<Input> mInput;
    AutomationHooks mHooks;
    std::unique_ptr<Window> mWindow;
    std::unique_ptr<DesktopWindowKeeper> mWindowKeeper; // the window's settings and pace
    std::shared_ptr<Renderer> mRenderer;          // the window's
    std::unique_ptr<OffscreenRenderer> mOffscreen; // made at the first headless screenshot
    bool mRendererFailed = false;
};

} // namespace vornask
