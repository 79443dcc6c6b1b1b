/*
 * Holds two fixed tables of driving controls, one for keys and one for a pad, and joins a table
 * into one line of text in English or Arabic. Each entry pairs the displayed words with the input
 * bindings behind them, while the line builders read the text alone.
 */
#include "platform/vehicle/ControlHints.h"

namespace vornask {
namespace {

using Kind = ControlBinding::Kind;

ControlBinding Key(const char* name, DriveAction action) { return {Kind::Key, name, 1.0f, action}; }
ControlBinding Button(const char* name, DriveAction action) { return {Kind::PadButton, name, 1.0f, action}; }
// The sign of `value` gives the direction, so one axis can stand behind two actions: LeftX at -1
// steers left and at 1 steers right.
ControlBinding Axis(const char* name, float value, DriveAction action) { return {Kind::PadAxis, name, value, action}; }

} // namespace

const std::vector<ControlHint>& ControlHints::Keyboard() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The values follow ControlHint's field order.
    static const std::vector<ControlHint> hints{
        {"W/S", "throttle, brake", {Key("W", DriveAction::Throttle), Key("S", DriveAction::Brake)}, "تسارع، فرامل", ""},
        {"A/D", "steer", {Key("A", DriveAction::SteerLeft), Key("D", DriveAction::SteerRight)}, "توجيه", ""},
        {"Space", "drift", {Key("Space", DriveAction::Handbrake)}, "انجراف", ""},
        {"Shift", "NOS", {Key("Left Shift", DriveAction::Nitro), Key("Right Shift", DriveAction::Nitro)}, "نيترو", ""},
        {"Esc", "pause", {Key("Escape", DriveAction::Pause)}, "إيقاف مؤقت", ""},
    };
    return hints;
}

const std::vector<ControlHint>& ControlHints::Gamepad() {
    static const std::vector<ControlHint> hints{
        {"RT/LT", "throttle, brake",
         {Axis("TriggerRight", 1.0f, DriveAction::Throttle), Axis("TriggerLeft", 1.0f, DriveAction::Brake)}, "تسارع، فرامل", ""},
        {"Left stick", "steer",
         {Axis("LeftX", -1.0f, DriveAction::SteerLeft), Axis("LeftX", 1.0f, DriveAction::SteerRight)}, "توجيه",
         "العصا اليسرى"},
        {"A", "drift", {Button("A", DriveAction::Handbrake)}, "انجراف", ""},
        {"B", "NOS", {Button("B", DriveAction::Nitro)}, "نيترو", ""},
        {"Start", "pause", {Button("Start", DriveAction::Pause)}, "إيقاف مؤقت", ""},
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

std::string ControlHints::ArabicLine(const std::vector<ControlHint>& hints) {
    std::string line;
    for (const ControlHint& hint : hints) {
        if (!line.empty()) line += "   ";
        line += (hint.arabicShown.empty() ? hint.shown : hint.arabicShown) + " " + hint.arabicWords;
    }
    // The mark goes on after the loop: put in `line` earlier, it would make the empty test add a
    // separator before the first entry.
    return "\u200F" + line; // a right-to-left mark sets the line's direction
}

} // namespace vornask
