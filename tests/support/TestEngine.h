#pragma once
// TestEngine: a headless Engine for tests, stepped at a fixed real step, with the hook
// log of Recorder components, the log lines the run wrote, and tiny scene recipes.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Recorder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace vornask::test {

constexpr float kStep = 1.0f / 60.0f; // real seconds per test frame

class TestEngine {
public:
    TestEngine();
    ~TestEngine();
    TestEngine(const TestEngine&) = delete;

    Engine& Get() { return mEngine; }
    Time& GetTime() { return mEngine.GetTime(); }
    SceneManager& Scenes() { return mEngine.Scenes(); }

    void Step(int frames = 1, float realStep = kStep);
    void StepSeconds(float seconds, float realStep = kStep); // real seconds
    // Steps (yielding to worker threads between frames) until done() or maxFrames.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 2000);

    // Registers a scene whose Build runs `build`.
    void AddScene(const std::string& name, std::function<void(Scene&)> build, int buildIndex = -1);
    // Loads a scene at once (one frame).
    void LoadNow(const std::string& name, LoadMode mode = LoadMode::Single);

    std::vector<std::string>& Hooks() { return mHooks->lines; }
    void Note(std::string line) { mHooks->lines.push_back(std::move(line)); }
    // Copy of the log lines written at warning level and above.
    std::vector<std::string> Problems() const;
    // Copy of the log lines written at exactly this level (debug lines too).
    std::vector<std::string> LinesAt(LogLevel level) const;

private:
    // Captures log lines for the whole life of the engine (declared before it).
    struct LogCapture {
        LogCapture();
        ~LogCapture();
        mutable std::mutex mutex;
        std::vector<std::pair<LogLevel, std::string>> lines;
    };

    LogCapture mCapture;
    Engine mEngine;
    std::shared_ptr<HookLog> mHooks = std::make_shared<HookLog>();
};

} // namespace vornask::test
