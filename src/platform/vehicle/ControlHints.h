#pragma once
// ControlHints: the small line of driving controls shown while the player drives with
// the keyboard or a gamepad instead of the on-screen controls. Each entry names what
// the player sees ("W/S") and does ("throttle, brake") and the Input controls behind it,
// so a test can hold each control and see the car (or the pause) answer: the hints say
// only what the bindings in PlayerInputs and the pause button really do. Each entry has
// its Arabic words too; the names printed on the keys and buttons stay as printed.
#include <string>
#include <vector>

namespace vornask {

enum class DriveAction { Throttle, Brake, SteerLeft, SteerRight, Handbrake, Nitro, Pause };

struct ControlBinding {
    enum class Kind { Key, PadButton, PadAxis };
    Kind kind = Kind::Key;
    std::string name;   // the Input name: an SDL key name, a pad button or axis
    float value = 1.0f; // for an axis: the value that drives the action (-1..1)
    DriveAction action = DriveAction::Throttle;
};

struct ControlHint {
    std::string shown; // "W/S"
    std::string words; // "throttle, brake"
    std::vector<ControlBinding> bindings;
    std::string arabicWords;  // the words in Arabic, logical order
    std::string arabicShown;  // a control named rather than printed ("Left stick"); empty: `shown`
};

class ControlHints {
public:
    static const std::vector<ControlHint>& Keyboard();
    static const std::vector<ControlHint>& Gamepad();
    // One line: "W/S throttle, brake   A/D steer   ...".
    static std::string Line(const std::vector<ControlHint>& hints);
    // The same line in Arabic, in logical order for the Arabic shaper: it reads right to
    // left (it opens with a right-to-left mark, so a line starting with "W/S" is still an
    // Arabic line), each control's name before its words.
    static std::string ArabicLine(const std::vector<ControlHint>& hints);
};

} // namespace vornask
