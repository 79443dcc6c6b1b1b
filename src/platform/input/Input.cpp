/*
 * Collects input events as they arrive and turns them into a steady per-frame view. Writers update
 * held state at once but gather presses, releases, scroll, text and touch changes in pending
 * storage, which BeginFrame publishes and empties. An event therefore shows as an edge only after
 * the next BeginFrame, and for one frame. Pointer events and rumble requests bypass this and wait
 * in queues until taken.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace vornask {

const std::vector<std::string>& Input::DrivingAxes() {
    static const std::vector<std::string> axes{"throttle", "brake", "steer", "handbrake", "nitro"};
    return axes;
}

bool Input::IsDrivingAxis(std::string_view name) {
    const auto& axes = DrivingAxes();
    return std::find(axes.begin(), axes.end(), name) != axes.end();
}

void Input::NoteDevice(InputDevice device) {
    if (device == mLastDevice || device == InputDevice::None) return;
    mLastDevice = device;
    ++mDeviceChanges;
}

// Acts only on the change from focused to unfocused. Held keys get a release edge in the next
// frame; gamepad buttons and axes are just forgotten, and driving axes keep their values.
void Input::SetWindowFocused(bool focused) {
    if (mFocused && !focused) {
        mPendingFocusLost = true;
        for (const std::string& key : mDown) mPendingReleased.insert(key);
        mDown.clear();
        mGamepadDown.clear();
        mGamepadAxes.clear();
    }
    mFocused = focused;
}

void Input::SetKey(const std::string& name, bool down) {
    if (down) {
        // The mouse's buttons are pointers, not keys (its left button is a touch).
        if (!name.starts_with("Mouse ")) NoteDevice(InputDevice::Keyboard);
        // A repeat of a held key inserts nothing, so it makes no second press edge. A tap between
        // two frames reports both pressed and released while IsKeyDown is already false.
        if (mDown.insert(name).second) mPendingPressed.insert(name);
    } else if (mDown.erase(name) > 0) {
        mPendingReleased.insert(name);
    }
}

void Input::SetAxis(const std::string& name, float value) {
    float low = name == "steer" ? -1.0f : 0.0f;
    mAxes[name] = std::clamp(value, low, 1.0f);
}

float Input::Axis(const std::string& name) const {
    auto it = mAxes.find(name);
    return it == mAxes.end() ? 0.0f : it->second;
}

// At most one touch per id is not ended, because PointerDown ends the earlier one. The pointer is
// valid only until mLive next changes size.
Input::LiveTouch* Input::FindLive(int id) {
    for (LiveTouch& t : mLive)
        if (t.id == id && !t.ended) return &t;
    return nullptr;
}

void Input::PointerDown(int pointer, glm::vec2 position) {
    if (LiveTouch* lost = FindLive(pointer)) lost->ended = true; // its release never came
    mLive.push_back({pointer, position, glm::vec2(0.0f), true, false});
    NoteDevice(InputDevice::Touch);
    mPointerEvents.push_back({PointerEvent::Kind::Down, pointer, position});
    if (pointer == 0) mMousePosition = position;
}

void Input::PointerMove(int pointer, glm::vec2 position) {
    if (pointer == 0) mMousePosition = position;
    LiveTouch* touch = FindLive(pointer);
    if (!touch) return; // a mouse moving with no button down is not a touch
    touch->delta += position - touch->position;
    touch->position = position;
    mPointerEvents.push_back({PointerEvent::Kind::Move, pointer, position});
}

void Input::PointerUp(int pointer, glm::vec2 position) {
    if (LiveTouch* touch = FindLive(pointer)) {
        touch->delta += position - touch->position;
        touch->position = position;
        touch->ended = true;
    }
    // Queued even when no touch is live, unlike a move.
    mPointerEvents.push_back({PointerEvent::Kind::Up, pointer, position});
}

std::vector<PointerEvent> Input::TakePointerEvents() {
    std::vector<PointerEvent> events;
    events.swap(mPointerEvents);
    return events;
}

float Input::GamepadAxis(const std::string& name) const {
    auto it = mGamepadAxes.find(name);
    return it == mGamepadAxes.end() ? 0.0f : it->second;
}

void Input::SetGamepadAxis(const std::string& name, float value) {
    mGamepadAxes[name] = value;
    // Smaller values are still stored, but slight stick drift does not take over as the last
    // device.
    if (std::abs(value) >= kGamepadAxisUse) NoteDevice(InputDevice::Gamepad);
}

void Input::SetGamepadButton(const std::string& name, bool down) {
    if (down) {
        NoteDevice(InputDevice::Gamepad);
        if (mGamepadDown.insert(name).second) mGamepadPendingPressed.insert(name);
    } else {
        mGamepadDown.erase(name);
    }
}

void Input::Rumble(float low, float high, int milliseconds) {
    // Counts requests, including those dropped because no gamepad is connected.
    ++mRumbleCount;
    if (!mGamepadConnected) return;
    mRumble.push_back({std::clamp(low, 0.0f, 1.0f), std::clamp(high, 0.0f, 1.0f), std::max(milliseconds, 0)});
}

std::vector<RumbleRequest> Input::TakeRumble() {
    std::vector<RumbleRequest> requests;
    requests.swap(mRumble);
    return requests;
}

void Input::BeginFrame() {
    mPressed = std::move(mPendingPressed);
    mReleased = std::move(mPendingReleased);
    // A moved-from set has unspecified contents, so it is cleared explicitly to keep old edges out
    // of the next frame.
    mPendingPressed.clear();
    mPendingReleased.clear();
    mGamepadPressed = std::move(mGamepadPendingPressed);
    mGamepadPendingPressed.clear();
    mScroll = mPendingScroll;
    mPendingScroll = 0.0f;
    mTyped = std::move(mPendingTyped);
    mPendingTyped.clear();
    mFocusLost = mPendingFocusLost;
    mPendingFocusLost = false;
    // Touches as this frame sees them: a touch that began and ended between two frames
    // shows Began now and Ended in the next frame.
    mTouches.clear();
    for (LiveTouch& live : mLive) {
        // Began outranks the rest, so a touch that is pressed and dragged before its first frame
        // shows Began with the dragged delta. The delta is then zeroed, so each movement is
        // reported once.
        Touch::Phase phase = live.began                           ? Touch::Phase::Began
                             : live.ended                         ? Touch::Phase::Ended
                             : live.delta != glm::vec2(0.0f)      ? Touch::Phase::Moved
                                                                  : Touch::Phase::Stationary;
        mTouches.push_back({live.id, live.position, live.delta, phase});
        live.delta = glm::vec2(0.0f);
        if (live.began) live.began = false;
        else if (live.ended) live.id = -1; // published as Ended: leaves now
    }
    // The id -1 marks touches to remove, so no real pointer may use it.
    std::erase_if(mLive, [](const LiveTouch& t) { return t.id == -1; });
}

} // namespace vornask
