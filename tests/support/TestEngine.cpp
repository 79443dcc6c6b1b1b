/*
 * Drives an Engine frame by frame from the test and keeps its log lines in memory. The capture is
 * in place before the engine is built and is removed after the engine is destroyed, so lines from
 * both ends are kept. The hook log is registered as a service, which is where Recorder components
 * look for it. Captured lines are read and written under one mutex.
 */
#include "TestEngine.h"

#include <chrono>
#include <thread>

namespace vornask::test {

TestEngine::LogCapture::LogCapture() {
    Log::SetStderr(false);
    // The callback holds `this`, so the destructor has to clear it before the members go.
    Log::SetCapture([this](LogLevel level, std::string_view line) {
        std::lock_guard lock(mutex); // scene preparation logs from worker threads
        lines.emplace_back(level, line);
    });
}

TestEngine::LogCapture::~LogCapture() {
    Log::SetCapture(nullptr);
    Log::SetStderr(true);
}

TestEngine::TestEngine() { mEngine.GetServices().Set(mHooks); }

TestEngine::~TestEngine() = default;

void TestEngine::Step(int frames, float realStep) {
    for (int i = 0; i < frames; ++i) mEngine.Frame(realStep);
}

void TestEngine::StepSeconds(float seconds, float realStep) { mEngine.Run(seconds, realStep); }

bool TestEngine::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Tested before each frame, so a condition that already holds costs no frame; the return
        // below tests once more after the last one.
        if (done()) return true;
        // Gives worker threads real time to finish, while the engine still advances by kStep
        // whatever the sleep took.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        mEngine.Frame(kStep);
    }
    return done();
}

void TestEngine::AddScene(const std::string& name, std::function<void(Scene&)> build, int buildIndex) {
    SceneRecipe recipe;
    recipe.name = name;
    recipe.buildIndex = buildIndex;
    // A recipe's build also receives a shared pointer; this wrapper drops it so tests can pass a
    // function of the scene alone.
    recipe.build = [build = std::move(build)](Scene& scene, const std::shared_ptr<void>&) { build(scene); };
    mEngine.Scenes().Register(std::move(recipe));
}

void TestEngine::LoadNow(const std::string& name, LoadMode mode) {
    mEngine.Scenes().LoadScene(name, mode);
    // This is a full engine frame, so objects already running are stepped by it too.
    mEngine.Frame(kStep);
}

std::vector<std::string> TestEngine::Problems() const {
    std::lock_guard lock(mCapture.mutex);
    std::vector<std::string> found;
    // Relies on LogLevel values rising with severity. The lines are copied out because a worker
    // thread may append once the lock is released.
    for (const auto& [level, line] : mCapture.lines)
        if (level >= LogLevel::Warning) found.push_back(line);
    return found;
}

std::vector<std::string> TestEngine::LinesAt(LogLevel at) const {
    std::lock_guard lock(mCapture.mutex);
    std::vector<std::string> found;
    for (const auto& [level, line] : mCapture.lines)
        if (level == at) found.push_back(line);
    return found;
}

} // namespace vornask::test
