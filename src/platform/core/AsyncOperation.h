#pragma once
// AsyncOperation: a background scene load or unload, polled once per frame.
// A load's progress runs 0..0.9 while its Prepare step works, stays at 0.9 while its
// activation is held back, and becomes 1 when the scene is built.
#include <atomic>
#include <string>

namespace vornask {

class AsyncOperation {
public:
    float Progress() const { return mDone ? 1.0f : 0.9f * mPrepareProgress.load(); }
    bool IsDone() const { return mDone; }
    bool Failed() const { return mFailed; }
    bool AllowSceneActivation() const { return mAllowActivation; }
    void SetAllowSceneActivation(bool allow) { mAllowActivation = allow; }
    const std::string& SceneName() const { return mSceneName; }

    // Used by the scene manager and by Prepare steps (thread-safe).
    void ReportPrepareProgress(float fraction) { mPrepareProgress = fraction < 0 ? 0 : (fraction > 1 ? 1 : fraction); }
    void Finish(bool failed) {
        mFailed = failed;
        mPrepareProgress = 1.0f;
        mDone = true;
    }
    explicit AsyncOperation(std::string sceneName) : mSceneName(std::move(sceneName)) {}

private:
    std::string mSceneName;
    std::atomic<float> mPrepareProgress{0.0f};
    bool mAllowActivation = true;
    bool mDone = false;
    bool mFailed = false;
};

} // namespace vornask
