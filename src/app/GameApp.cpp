/*
 * Takes the parsed options through one run and returns the exit code. Run checks for a display and
 * the game's data, calls Setup, then picks the script, the headless loop or the windowed loop.
 * Each of them advances the same engine, by the fixed step or, in the windowed loop, by measured
 * time. Screenshots from a script and from --screenshot share TakeScreenshot, which draws with the
 * window's renderer or, with no window, with an offscreen one made on demand. A renderer failure
 * is kept in a flag, because it decides the exit code after the call that met it has returned.
 */
#include "app/GameApp.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/Automation.h"
#include "app/DataDirectory.h"
#include "app/DesktopWindowKeeper.h"
#include "app/GameServices.h"
#include "app/GameVersion.h"
#include "content/cars/CarLineup.h"
#include "content/cars/CarLoader.h"
#include "content/flow/PersistentObjects.h"
#include "content/SceneCatalog.h"
#include "content/icon/GameIcon.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/AssetDirectory.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputFrameSystem.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/services/Application.h"
#include "platform/ui/Screen.h"

namespace vornask {
namespace {

std::atomic<bool> gStopRequested{false};
constexpr int kWindowIconSize = 64; // pixels

// A signal handler may do very little, so this only sets the flag; the headless loop sees it
// before its next frame and logs the stop itself.
void OnStopSignal(int) { gStopRequested = true; }

} // namespace

GameApp::GameApp(GameOptions options) : mOptions(std::move(options)) {}

// The order matters: the renderer shuts down while its window and GL context still exist, and the
// engine, whose render system shares that renderer, goes after it. The log closes last so that the
// steps before it can still write to it.
GameApp::~GameApp() {
    CloseWindow();
    mOffscreen.reset();
    mEngine.reset();
    Log::CloseFile();
}

// Runs in dependency order: directories and log, the cars, the engine, its services, then the
// scenes. It expects the asset directory to be resolved already, which Run does before calling it.
bool GameApp::Setup(std::string& error) {
    Log::SetLevel(mOptions.logLevel);
    mDataDir = DataDirectory::Resolve(mOptions.dataDir);
    std::string warning;
    if (!DataDirectory::Ensure(mDataDir, error, warning)) return false;
    const std::string logDir = DataDirectory::ResolveLogDirectory(mOptions.dataDir);
    std::string logError, logWarning;
    // A missing log is only a warning, unlike the data directory above, which ends the set-up. The
    // file is opened only if its directory could be made ready.
    if (!DataDirectory::Ensure(logDir, logError, logWarning) || !Log::OpenFile(logDir + "/vornask.log"))
        Log::Warning("Cannot write the log file in ", logDir, logError.empty() ? "" : ": " + logError);
    Log::Info("Vornask Drift ", GameVersion(), " starting; data in ", mDataDir, ", log in ", logDir, ", assets in ",
              AssetDirectory::Root());
    // Held back until here so that the warning also reaches the log file when there is one.
    if (!warning.empty()) Log::Warning("The data directory is not private: ", warning);
    // The garage and every drive show the line-up's cars: without one the game cannot be played.
    if (CarLineup::Designs().empty()) {
        error = "No car could be read from " + CarLoader::CarFolder() + "; the errors above say why";
        return false;
    }

    EngineConfig config;
    config.headless = mOptions.headless;
    config.seed = mOptions.seedGiven ? mOptions.seed : static_cast<unsigned>(std::random_device{}());
    mEngine = std::make_unique<Engine>(config);
    // One Input object is shared by the services, the input system and, in a windowed run, the
    // window's event pump, so what the window writes is what the game reads.
    mInput = std::make_shared<Input>();
    mEngine->GetServices().Set<Input>(mInput);
    mEngine->AddSystem(std::make_unique<InputFrameSystem>(mInput));
    ServiceOptions services;
    services.analytics = mOptions.analytics;
    services.device = mOptions.deviceSettings;
    services.clockOffset = mOptions.clockOffset;
    GameServices::Install(*mEngine, mDataDir, services);
    GameServices::InstallAds(*mEngine, AdOptions());
    AudioSystem::Install(*mEngine);
    GameServices::AddAutomationHooks(*mEngine, mHooks);
    // The default of -1 skips this and leaves the level as it is.
    if (mOptions.quality >= 0) QualitySettings::Of(*mEngine).SetQualityLevel(mOptions.quality);
    // The hook captures `this`, so it must not be called once this object is gone.
    mHooks.screenshot = [this](const std::string& file, std::string& why) { return TakeScreenshot(file, why); };
    SceneCatalog::RegisterAll(mEngine->Scenes());
    return StartFirstScene(error);
}

AdServiceOptions GameApp::AdOptions() const {
    AdServiceOptions ads;
    ads.settings = mOptions.adSettings;
    ads.switchServer = mOptions.adSwitches;
    // The command line wins; the environment variable is read only when the option was not given.
    if (ads.switchServer.empty())
        if (const char* server = std::getenv("VORNASK_AD_SWITCHES")) ads.switchServer = server;
    return ads;
}

bool GameApp::StartFirstScene(std::string& error) {
    SceneManager& scenes = mEngine->Scenes();
    // A named scene is looked up before it is loaded, so a mistyped name ends the set-up with a
    // message. "Splash" and "Preload" are left out below, so the persistent objects are not
    // created here for them.
    if (!mOptions.scene.empty()) {
        if (!scenes.FindRecipe(mOptions.scene)) {
            error = "unknown scene '" + mOptions.scene + "'";
            return false;
        }
        // What the boot scene would have made lives for the whole run.
        if (mOptions.scene != "Splash" && mOptions.scene != "Preload") PersistentObjects::Create(*mEngine);
        scenes.LoadScene(mOptions.scene);
    } else {
        if (!scenes.FindRecipe(0)) {
            error = "no scene at build position 0; start one with --scene NAME";
            return false;
        }
        scenes.LoadScene(0);
    }
    mEngine->Scenes().Poll(); // the first scene exists before the first frame
    return true;
}

int GameApp::Run() {
    // Tested before anything is created, so a start without a display leaves no directory or log
    // behind.
    if (!mOptions.headless && !Window::DisplayAvailable()) {
        std::cerr << "No display found; run headless with: vornask --headless --script FILE "
                     "(see --help)\n";
        return 1;
    }
    std::string report;
    // Has to come before Setup, which reads the cars and logs the asset root.
    if (!AssetDirectory::Resolve(mOptions.assetDir, report)) {
        Log::Error("Cannot find the game's data (tracks, ads); looked in: ", report);
        return 1;
    }
    std::string error;
    if (!Setup(error)) {
        Log::Error(error);
        return 2;
    }
    if (!mOptions.script.empty()) return RunScript();
    return mOptions.headless ? RunHeadless() : RunWindowed();
}

int GameApp::RunScript() {
    if (!mOptions.headless && !OpenWindow()) return mRendererFailed ? kRendererFailed : 1;
    Automation automation(*mEngine, std::cout, mOptions.fixedDt, mHooks);
    // A script in a window still advances by the fixed step, not by measured time, so its frames
    // are the same length as in a headless run.
    if (mWindow) automation.SetFrameFunction([this] { WindowFrame(mOptions.fixedDt); });
    std::ifstream file;
    if (mOptions.script != "-") {
        file.open(mOptions.script);
        if (!file) {
            Log::Error("Cannot open script '", mOptions.script, "'");
            return Automation::kScriptError;
        }
    }
    const int code = automation.Run(mOptions.script == "-" ? std::cin : file);
    // A picture the renderer could not draw stops the script; the run fails with it.
    return mRendererFailed ? kRendererFailed : FinishWithScreenshot(code);
}

int GameApp::RunHeadless() {
    Log::Info("Running headless at ", mOptions.fixedDt, " s a frame; Ctrl+C stops");
    if (mOptions.frames >= 0) { // a bounded run goes as fast as it can
        for (long long i = 0; i < mOptions.frames; ++i) mEngine->Frame(mOptions.fixedDt);
        return FinishWithScreenshot(0);
    }
    // Installed only for the endless loop; a run with a frame count has returned above and keeps
    // the default signal handling.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    auto next = std::chrono::steady_clock::now();
    auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(mOptions.fixedDt));
    Application* app = mEngine->GetServices().Get<Application>();
    // The service is looked up once and may be absent, in which case only a signal ends the loop.
    while (!gStopRequested && !(app && app->QuitRequested())) {
        mEngine->Frame(mOptions.fixedDt);
        // Deadlines advance by a fixed step from the start, so lateness is made up. At 1/60 s, if
        // the first frame takes 50 ms, the next deadlines of about 33 and 50 ms have passed and
        // those frames follow without sleep.
        next += step;
        std::this_thread::sleep_until(next);
    }
    // No screenshot is due here: Parse gives --screenshot a frame count, so such a run takes the
    // bounded branch above.
    Log::Info("Stopped");
    return 0;
}

int GameApp::RunWindowed() {
    if (!OpenWindow()) return mRendererFailed ? kRendererFailed : 1;
    auto last = std::chrono::steady_clock::now();
    for (long long frame = 0; mOptions.frames < 0 || frame < mOptions.frames; ++frame) {
        auto now = std::chrono::steady_clock::now();
        // Close to zero for the first frame, since `last` was set just before the loop.
        float realStep = std::chrono::duration<float>(now - last).count();
        last = now;
        // When the window is closed, the current frame has still been run and shown in full; only
        // pacing is skipped, and a requested screenshot is still taken.
        if (!WindowFrame(realStep)) break;
        mWindowKeeper->Pace(*mWindow);
    }
    return FinishWithScreenshot(0);
}

// On failure no window is left behind. Callers read mRendererFailed to tell a renderer that cannot
// start from a window that cannot open.
bool GameApp::OpenWindow() {
    mWindow = std::make_unique<Window>();
    std::string error;
    mWindowKeeper = std::make_unique<DesktopWindowKeeper>(DesktopSettings(DesktopSettingsPath()), mOptions.fpsCap);
    if (!mWindow->Open("Vornask Drift", mWindowKeeper->Opening(mOptions.fullscreen), error)) {
        std::cerr << "Cannot open a window (" << error << "); run headless with: vornask --headless --script FILE\n";
        Log::Error("Cannot open a window: ", error);
        mWindow.reset();
        return false;
    }
    mWindow->SetIcon(GameIcon::Pixels(kWindowIconSize), kWindowIconSize);
    mWindow->OpenDevices(*mInput);
    mRenderer = std::make_shared<Renderer>();
    if (!mRenderer->Initialise(GlslDialect::Core330, error)) {
        // A window that stays blank is no game: the player is told why, and the run ends.
        RendererFailed(error);
        std::string why;
        if (!mWindow->ShowError("Vornask Drift cannot start", "The renderer cannot start: " + error, why))
            Log::Warning("No message box could be shown (", why, "); the reason is in the log above");
        CloseWindow();
        return false;
    }
    // The size is asked for anew at each call, so rendering follows a resize. The lambda keeps a
    // plain pointer, so no engine frame may run after CloseWindow.
    Window* window = mWindow.get();
    mEngine->AddSystem(std::make_unique<RenderSystem>(
        mRenderer, [window] { return RenderOutput{window->DrawableWidth(), window->DrawableHeight(), 0}; }));
    return true;
}

std::string GameApp::DesktopSettingsPath() const {
    // A run given its own data directory keeps all of its state there.
    return mOptions.dataDir.empty() ? DesktopSettings::DefaultPath() : mDataDir + "/settings.toml";
}

void GameApp::RendererFailed(const std::string& error) {
    mRendererFailed = true;
    Log::Error("The renderer cannot start: ", error);
}

void GameApp::CloseWindow() {
    // The placement is saved first, as it is read from the live window. The GL context must then
    // be current for the renderer to release its objects. Each step tests its pointers, so a
    // second call, or one after a failed opening, does nothing harmful.
    if (mWindowKeeper && mWindow) mWindowKeeper->Close(*mWindow);
    if (mRenderer && mWindow && mWindow->MakeCurrent()) mRenderer->Shutdown();
    mRenderer.reset();
    mWindow.reset();
}

bool GameApp::WindowFrame(float realStep) {
    // The canvases (and the pointer positions routed to them) follow the window's size.
    if (Screen* screen = mEngine->GetServices().Get<Screen>())
        *screen = Screen{mWindow->DrawableWidth(), mWindow->DrawableHeight()};
    // Events come before the engine's frame so that this frame already sees the new input; rumble
    // comes after it, so what the frame asked for is played at once.
    bool open = mWindow->PumpEvents(*mInput);
    if (!mRenderer) mWindow->Clear();
    mEngine->Frame(realStep);
    mWindow->PlayRumble(*mInput);
    mWindow->Present();
    mWindowKeeper->AfterFrame(*mWindow, *mEngine);
    return open;
}

// Draws the picture again at the moment of the call instead of copying the shown frame. With a
// window the picture has the drawable's size; without one it is 1280 by 720.
bool GameApp::TakeScreenshot(const std::string& file, std::string& error) {
    std::vector<std::uint8_t> rgba;
    int width = kDefaultWidth, height = kDefaultHeight;
    if (mRenderer) {
        width = mWindow->DrawableWidth();
        height = mWindow->DrawableHeight();
        if (!mRenderer->Capture(*mEngine, width, height, &rgba, error)) return false;
    } else if (mWindow) {
        error = "the renderer did not start (see the log)";
        return false;
    } else {
        // Kept for later screenshots of the same run, so the offscreen renderer starts once; if it
        // did not start, the next screenshot tries again.
        if (!mOffscreen) mOffscreen = std::make_unique<OffscreenRenderer>();
        if (!mOffscreen->Started() && !mOffscreen->Start(error)) {
            RendererFailed(error);
            return false;
        }
        if (!mOffscreen->Capture(*mEngine, width, height, rgba, error)) return false;
    }
    // A picture kept in the data directory is as private as everything else there.
    if (!PngWriter::Write(file, width, height, rgba, error, DataDirectory::Contains(mDataDir, file))) return false;
    Log::Info("Screenshot ", width, "x", height, " written to ", file);
    return true;
}

// A run that has already failed keeps its code and writes no picture. After a good run, a failed
// screenshot turns the code into 1, so a calling script notices it.
int GameApp::FinishWithScreenshot(int code) {
    if (mOptions.screenshot.empty() || code != 0) return code;
    std::string error;
    if (!TakeScreenshot(mOptions.screenshot, error)) {
        Log::Error("Screenshot failed: ", error);
        std::cerr << "vornask: screenshot failed: " << error << "\n";
        return 1;
    }
    return 0;
}

} // namespace vornask
