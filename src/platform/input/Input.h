#pragma once
// Input: the one input state the game reads. The window's event pump and automation both
// write into it, so a scripted key press is the same as a player's.
// - Keys are named as SDL names them ("W", "Space", "Left Shift", "Escape", ...).
// - Driving axes: "throttle" 0..1, "brake" 0..1, "steer" -1..1, "handbrake" 0..1,
//   "nitro" 0..1 (the car reads them beside the keys and the gamepad).
// - Pointers: the mouse is touch 0 while its left button is down; fingers are touches
//   1 and up. Pointer events are queued for the widget router, which takes them each frame.
// - Gamepad: named axes and buttons of the first game controller; rumble requests.
// - Tilt: the accelerometer, where the device has one.
// - Typed text: what the keyboard typed (UTF-8, with "\b" for each Backspace press or
//   repeat), for text fields; like key presses it becomes this frame's at frame start.
// - The last device used: a key pressed (mouse buttons aside), a gamepad button pressed
//   or a stick or trigger moved past kGamepadAxisUse, or a touch begun (the mouse's left
//   button included, since the mouse acts as a touch). Releases, mouse motion and the
//   driving axes that automation writes change nothing. Read it with LastDevice();
//   DeviceChanges() counts the changes, so a reader can tell a new choice from an old one.
// - Window focus: losing it releases every held key and button (their releases go to
//   the other window) and raises this frame's FocusLost() edge at the next frame start.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace vornask {

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };
    int id = 0;
    glm::vec2 position{0.0f}; // screen pixels, origin top left
    glm::vec2 delta{0.0f};    // pixels moved this frame
    Phase phase = Phase::Began;
};

struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    int pointer = 0;
    glm::vec2 position{0.0f}; // screen pixels, origin top left
};

enum class InputDevice { None, Keyboard, Gamepad, Touch };

struct RumbleRequest {
    float low = 0.0f;  // 0..1, the heavy motor
    float high = 0.0f; // 0..1, the light motor
    int milliseconds = 0;
};

class Input {
public:
    static const std::vector<std::string>& DrivingAxes();
    static bool IsDrivingAxis(std::string_view name);

    // Keys.
    void SetKey(const std::string& name, bool down);
    bool IsKeyDown(const std::string& name) const { return mDown.count(name) > 0; }
    bool WasKeyPressed(const std::string& name) const { return mPressed.count(name) > 0; }   // this frame
    bool WasKeyReleased(const std::string& name) const { return mReleased.count(name) > 0; } // this frame

    // Driving axes, clamped to their range.
    void SetAxis(const std::string& name, float value);
    float Axis(const std::string& name) const;

    // Pointers and touches.
    void PointerDown(int pointer, glm::vec2 position);
    void PointerMove(int pointer, glm::vec2 position);
    void PointerUp(int pointer, glm::vec2 position);
    int TouchCount() const { return static_cast<int>(mTouches.size()); }
    const Touch& GetTouch(int index) const { return mTouches.at(static_cast<std::size_t>(index)); }
    glm::vec2 MousePosition() const { return mMousePosition; }
    void SetMousePosition(glm::vec2 position) { mMousePosition = position; }
    void AddScroll(float amount) { mPendingScroll += amount; }
    float Scroll() const { return mScroll; } // wheel steps this frame
    // The widget router takes the queued pointer events once a frame.
    std::vector<PointerEvent> TakePointerEvents();

    // Gamepad.
    void SetGamepadConnected(bool connected) { mGamepadConnected = connected; }
    bool GamepadConnected() const { return mGamepadConnected; }
    // Axes "LeftX", "LeftY", "RightX", "RightY" (-1..1, y down), "TriggerLeft", "TriggerRight" (0..1).
    void SetGamepadAxis(const std::string& name, float value);
    float GamepadAxis(const std::string& name) const;
    // Buttons "A", "B", "X", "Y", "Start", "Back", "LeftShoulder", "RightShoulder", "DPadUp", ...
    void SetGamepadButton(const std::string& name, bool down);
    bool IsGamepadButtonDown(const std::string& name) const { return mGamepadDown.count(name) > 0; }
    bool WasGamepadButtonPressed(const std::string& name) const { return mGamepadPressed.count(name) > 0; }
    // Vibration: kept until the pump plays it (nothing happens without a gamepad).
    void Rumble(float low, float high, int milliseconds);
    std::vector<RumbleRequest> TakeRumble();
    int RumbleCount() const { return mRumbleCount; }

    // Typed text.
    void AddTypedText(const std::string& utf8) { mPendingTyped += utf8; }
    const std::string& TypedText() const { return mTyped; } // this frame

    // The device the player used last (None until one is used).
    static constexpr float kGamepadAxisUse = 0.3f; // stick or trigger travel, 0..1
    InputDevice LastDevice() const { return mLastDevice; }
    int DeviceChanges() const { return mDeviceChanges; }
    // For writers that bypass the events above (automation's taps on widgets).
    void NoteDevice(InputDevice device);

    // Window focus.
    void SetWindowFocused(bool focused);
    bool WindowFocused() const { return mFocused; }
    bool FocusLost() const { return mFocusLost; } // this frame

    // Tilt.
    void SetAccelerometer(glm::vec3 acceleration) {
        mAcceleration = acceleration;
        mHasAccelerometer = true;
    }
    bool HasAccelerometer() const { return mHasAccelerometer; }
    glm::vec3 Acceleration() const { return mAcceleration; } // in g, device axes

    // Starts a frame: presses and releases since the previous frame become this frame's
    // edges, touch phases advance and ended touches leave. Called once at frame start.
    void BeginFrame();

private:
    // A touch as events left it since the last frame started.
    struct LiveTouch {
        int id = 0;
        glm::vec2 position{0.0f};
        glm::vec2 delta{0.0f};
        bool began = false;
        bool ended = false;
    };
    LiveTouch* FindLive(int id);

    std::unordered_set<std::string> mDown, mPressed, mReleased, mPendingPressed, mPendingReleased;
    std::unordered_map<std::string, float> mAxes;
    std::vector<Touch> mTouches; // as this frame sees them
    std::vector<LiveTouch> mLive;
    std::vector<PointerEvent> mPointerEvents;
    glm::vec2 mMousePosition{0.0f};
    float mScroll = 0.0f, mPendingScroll = 0.0f;
    bool mGamepadConnected = false;
    std::unordered_map<std::string, float> mGamepadAxes;
    std::unordered_set<std::string> mGamepadDown, mGamepadPressed, mGamepadPendingPressed;
    std::vector<RumbleRequest> mRumble;
    int mRumbleCount = 0;
    glm::vec3 mAcceleration{0.0f};
    bool mHasAccelerometer = false;
    std::string mTyped, mPendingTyped;
    InputDevice mLastDevice = InputDevice::None;
    int mDeviceChanges = 0;
    bool mFocused = true, mFocusLost = false, mPendingFocusLost = false;
};

} // namespace vornask
