#include "platform/input/Input.h"

#include <algorithm>

namespace vornask {

const std::vector<std::string>& Input::DrivingAxes() {
    static const std::vector<std::string> axes{"throttle", "brake", "steer", "handbrake", "nitro"};
    return axes;
}

bool Input::IsDrivingAxis(std::string_view name) {
    const auto& axes = DrivingAxes();
    return std::find(axes.begin(), axes.end(), name) != axes.end();
}

void Input::SetKey(const std::string& name, bool down) {
    if (down) {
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

void Input::BeginFrame() {
    mPressed = std::move(mPendingPressed);
    mReleased = std::move(mPendingReleased);
    mPendingPressed.clear();
    mPendingReleased.clear();
}

} // namespace vornask
