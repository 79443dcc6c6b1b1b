#pragma once
// QualityAutoPicker: finds the highest quality preset this machine draws smoothly. It
// measures the candidate presets from the highest down, each for a short window of
// frames fed to it (their real durations), and stops at the first that holds the target
// rate. When none does, it picks the highest that held the floor rate, else the lowest.
//
// The caller applies Measuring() to the engine while the picker runs and Picked() once
// Done(). The first frames after each switch are not counted: a preset change rebuilds
// targets and programs, and those frames say nothing about the preset's own cost. A
// window drops its slowest tenth (a scene load or a shader build in the middle of it)
// before it is averaged. Frame steps that are not positive are ignored. Pure logic: no
// engine, no clock, so tests feed it series of frame times.
#include <cstddef>
#include <vector>

namespace vornask {

class QualityAutoPicker {
public:
    static constexpr float kTargetRate = 60.0f;   // frames a second a preset should hold
    static constexpr float kFloorRate = 50.0f;    // the least acceptable rate
    static constexpr float kRateTolerance = 0.95f; // a 60 Hz display's 59.x still holds 60
    static constexpr int kSettleFrames = 12;      // frames skipped after each switch
    static constexpr float kWindow = 1.5f;        // seconds of frames measured per preset

    // `candidates`: preset indices from the highest down; at least one.
    explicit QualityAutoPicker(std::vector<int> candidates);

    // One rendered frame of `seconds` at the preset Measuring() named.
    void Feed(float seconds);

    bool Done() const { return mDone; }
    int Measuring() const { return mCandidates[mIndex]; } // the preset to draw now
    int Picked() const { return mPicked; }                // valid once Done()
    float RateOf(std::size_t candidate) const;            // frames a second measured; 0 if not
    float PickedRate() const;                              // RateOf the picked preset; 0 before Done()

private:
    void FinishWindow();
    void Pick();

    std::vector<int> mCandidates;
    std::vector<float> mRates; // per candidate; 0 while not measured
    std::vector<float> mWindowFrames; // seconds
    float mWindowTime = 0.0f;         // seconds
    int mSettling = kSettleFrames;
    std::size_t mIndex = 0;
    int mPicked = -1;
    bool mDone = false;
};

} // namespace vornask
