#include "platform/vehicle/ControlHints.h"

namespace vornask {
namespace {

using Kind = ControlBinding::Kind;

ControlBinding Key(const char* name, DriveAction action) { return {Kind::Key, name, 1.0f, action}; }
ControlBinding Button(const char* name, DriveAction action) { return {Kind::PadButton, name, 1.0f, action}; }
ControlBinding Axis(const char* name, float value, DriveAction action) { return {Kind::PadAxis, name, value, action}; }

} // namespace

const std::vector<ControlHint>& ControlHints::Keyboard() {
    static const std::vector<ControlHint> hints{
        {"W/S", "throttle, brake", {Key("W", DriveAction::Throttle), Key("S", DriveAction::Brake)}},
        {"A/D", "steer", {Key("A", DriveAction::SteerLeft), Key("D", DriveAction::SteerRight)}},
        {"Space", "drift", {Key("Space", DriveAction::Handbrake)}},
        {"Shift", "NOS", {Key("Left Shift", DriveAction::Nitro), Key("Right Shift", DriveAction::Nitro)}},
        {"Esc", "pause", {Key("Escape", DriveAction::Pause)}},
    };
    return hints;
}

const std::vector<ControlHint>& ControlHints::Gamepad() {
    static const std::vector<ControlHint> hints{
        {"RT/LT", "throttle, brake",
         {Axis("TriggerRight", 1.0f, DriveAction::Throttle), Axis("TriggerLeft", 1.0f, DriveAction::Brake)}},
        {"Left stick", "steer",
         {Axis("LeftX", -1.0f, DriveAction::SteerLeft), Axis("LeftX", 1.0f, DriveAction::SteerRight)}},
        {"A", "drift", {Button("A", DriveAction::Handbrake)}},
        {"B", "NOS", {Button("B", DriveAction::Nitro)}},
        {"Start", "pause", {Button("Start", DriveAction::Pause)}},
    };
    return hints;
}

std::string ControlHints::Line(const std::vector<ControlHint>& hints) {
    std::string line;
    for (const ControlHint& hint : hints) {
        if (!line.empty()) line += "   ";
        line += hint.shown + " " + hint.words;
    }
    return line;
}

} // namespace vornask
