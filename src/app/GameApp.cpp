#include "app/GameApp.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/Automation.h"
#include "app/DataDirectory.h"
#include "app/GameServices.h"
#include "app/GameVersion.h"
#include "content/flow/PersistentObjects.h"
#include "content/SceneCatalog.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputFrameSystem.h"
#include "platform/render/Window.h"
#include "platform/services/Application.h"

namespace vornask {
namespace {

std::atomic<bool> gStopRequested{false};

void OnStopSignal(int) { gStopRequested = true; }

} // namespace

GameApp::GameApp(GameOptions options) : mOptions(std::move(options)) {}

GameApp::~GameApp() {
    mEngine.reset();
    Log::CloseFile();
}

bool GameApp::Setup(std::string& error) {
    Log::SetLevel(mOptions.logLevel);
    mDataDir = DataDirectory::Resolve(mOptions.dataDir);
    if (!DataDirectory::Ensure(mDataDir, error)) return false;
    if (!Log::OpenFile(mDataDir + "/vornask.log")) Log::Warning("Cannot write the log file in ", mDataDir);
    Log::Info("Vornask Drift ", GameVersion(), " starting; data in ", mDataDir);

    EngineConfig config;
    config.headless = mOptions.headless;
    config.seed = mOptions.seedGiven ? mOptions.seed : static_cast<unsigned>(std::random_device{}());
    mEngine = std::make_unique<Engine>(config);
    mInput = std::make_shared<Input>();
    mEngine->GetServices().Set<Input>(mInput);
    mEngine->AddSystem(std::make_unique<InputFrameSystem>(mInput));
    GameServices::Install(*mEngine, mDataDir);
    GameServices::AddAutomationHooks(*mEngine, mHooks);
    SceneCatalog::RegisterAll(mEngine->Scenes());
    return StartFirstScene(error);
}

bool GameApp::StartFirstScene(std::string& error) {
    SceneManager& scenes = mEngine->Scenes();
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
    if (!mOptions.headless && !Window::DisplayAvailable()) {
        std::cerr << "No display found; run headless with: vornask --headless --script FILE "
                     "(see --help)\n";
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
    Automation automation(*mEngine, std::cout, mOptions.fixedDt, mHooks);
    if (mOptions.script == "-") return automation.Run(std::cin);
    std::ifstream file(mOptions.script);
    if (!file) {
        Log::Error("Cannot open script '", mOptions.script, "'");
        return Automation::kScriptError;
    }
    return automation.Run(file);
}

int GameApp::RunHeadless() {
    Log::Info("Running headless at ", mOptions.fixedDt, " s a frame; Ctrl+C stops");
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    auto next = std::chrono::steady_clock::now();
    auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(mOptions.fixedDt));
    Application* app = mEngine->GetServices().Get<Application>();
    while (!gStopRequested && !(app && app->QuitRequested())) {
        mEngine->Frame(mOptions.fixedDt);
        next += step;
        std::this_thread::sleep_until(next);
    }
    Log::Info("Stopped");
    return 0;
}

int GameApp::RunWindowed() {
    Window window;
    std::string error;
    if (!window.Open("Vornask Drift", 1280, 720, mOptions.fullscreen, error)) {
        std::cerr << "Cannot open a window (" << error << "); run headless with: vornask --headless --script FILE\n";
        return 1;
    }
    auto last = std::chrono::steady_clock::now();
    Application* app = mEngine->GetServices().Get<Application>();
    while (window.PumpEvents(*mInput) && !(app && app->QuitRequested())) {
        auto now = std::chrono::steady_clock::now();
        float realStep = std::chrono::duration<float>(now - last).count();
        last = now;
        mEngine->Frame(realStep);
        window.Present();
    }
    return 0;
}

} // namespace vornask
