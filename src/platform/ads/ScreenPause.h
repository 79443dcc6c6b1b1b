#pragma once
// ScreenPause: holds the game still and silent while a full-screen ad covers it. Begin
// saves the time scale and the master volume (AudioListener::volume) and sets both to
// 0; End gives the saved values back. A value the game sets while the ad shows (a
// slow-motion end that puts the scale back, say) becomes the one given back, and Hold,
// called each frame poll, sets it to 0 again before any game time can pass.
namespace vornask {

class Time;

class ScreenPause {
public:
    explicit ScreenPause(Time& time) : mTime(time) {}

    void Begin();
    void Hold();
    void End();
    bool Active() const { return mActive; }
    float SavedTimeScale() const { return mTimeScale; }
    float SavedVolume() const { return mVolume; }

private:
    Time& mTime;
    bool mActive = false;
    float mTimeScale = 1.0f;
    float mVolume = 1.0f; // 0..1
};

} // namespace vornask
