#pragma once
// Input: the one input state the game reads. The window's event pump and automation both
// write into it, so a scripted key press is the same as a player's.
// Keys are named as SDL names them ("W", "Space", "Left Shift", "Escape", ...).
// Driving axes: "throttle" 0..1, "brake" 0..1, "steer" -1..1, "handbrake" 0..1, "nitro" 0..1.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vornask {

class Input {
public:
    static const std::vector<std::string>& DrivingAxes();
    static bool IsDrivingAxis(std::string_view name);

    void SetKey(const std::string& name, bool down);
    bool IsKeyDown(const std::string& name) const { return mDown.count(name) > 0; }
    bool WasKeyPressed(const std::string& name) const { return mPressed.count(name) > 0; }   // this frame
    bool WasKeyReleased(const std::string& name) const { return mReleased.count(name) > 0; } // this frame

    // Sets an axis, clamped to its range.
    void SetAxis(const std::string& name, float value);
    float Axis(const std::string& name) const;

    // Starts a frame: the presses and releases since the previous frame become this
    // frame's edges. Called once at the start of each frame.
    void BeginFrame();

private:
    std::unordered_set<std::string> mDown;
    std::unordered_set<std::string> mPressed;
    std::unordered_set<std::string> mReleased;
    std::unordered_set<std::string> mPendingPressed;
    std::unordered_set<std::string> mPendingReleased;
    std::unordered_map<std::string, float> mAxes;
};

} // namespace vornask
