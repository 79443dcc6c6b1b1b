#pragma once
// Time: the run's clocks. Game time is scaled by the one global time scale; real time
// is the sum of unscaled frame steps (so a headless run at a fixed step is repeatable).

namespace vornask {

class Time {
public:
    static constexpr float kFixedStep = 0.02f;  // seconds of game time per fixed step
    static constexpr float kMaxFrameStep = 0.1f; // seconds; longer real steps are clamped

    float DeltaTime() const { return mInFixedStep ? kFixedStep : mDeltaTime; } // game seconds
    float UnscaledDeltaTime() const { return mUnscaledDeltaTime; }           // real seconds
    float FixedDeltaTime() const { return kFixedStep; }
    double GameTime() const { return mGameTime; }                              // seconds
    double FixedTime() const { return mFixedTime; }
    double RealtimeSinceStartup() const { return mRealTime; }                  // seconds
    float TimeScale() const { return mTimeScale; }
    void SetTimeScale(float scale) { mTimeScale = scale < 0.0f ? 0.0f : scale; }
    long long FrameCount() const { return mFrameCount; }
    bool InFixedStep() const { return mInFixedStep; }

private:
    friend class Engine;
    // Advances the clocks for one frame; returns the number of fixed steps now due.
    int BeginFrame(float realStep);
    void BeginFixedStep();
    void EndFixedSteps() { mInFixedStep = false; }

    float mDeltaTime = 0.0f;
    float mUnscaledDeltaTime = 0.0f;
    double mGameTime = 0.0;
    double mFixedTime = 0.0;
    double mFixedAccumulator = 0.0;
    double mRealTime = 0.0;
    float mTimeScale = 1.0f;
    long long mFrameCount = 0;
    bool mInFixedStep = false;
};

} // namespace vornask
