// Automation: the script commands. Index:
//   construction and the line loop ......... Automation, Run, RunLine
//   time ................................... Wait, Frames, UntilActive
//   pointer and input ...................... Click, Press, Release, Drag, Key, InputAxis
//   reads and expectations ................. Get, Pref, Expect, Read, ReadPref
//   scenes and facilities .................. Scenes, Screenshot, Bot, AdSetting, DeviceSetting,
//                                            ClockSetting, Place, Quit
#include "app/Automation.h"

#include <cmath>
#include <sstream>

#include <glm/geometric.hpp>

#include "app/ObjectPath.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldJson.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/TextDisplay.h"

namespace vornask {
namespace {

// Applies when `until` is given no TIMEOUT. FramesFor turns it into a frame count, so at a step of
// 1/60 s it allows 600 frames.
constexpr float kDefaultUntilTimeout = 10.0f; // seconds

// The most frames one command may advance: 100 minutes at the default step. Anything
// longer is a mistake in the script (or a step so small the run would take hours), so
// the command is refused before a frame runs, and no count is cast out of range.
constexpr double kMaxCommandFrames = 360000.0;

// The frames `seconds` of game time take at `step`, rounded; false above the cap.
bool FramesFor(double seconds, float step, long long& frames) {
    // Rounding matters because the step is a 32-bit float: 10 s at 1/60 divides to about
    // 599.99997, which a plain cast would cut to 599 instead of 600.
    double count = std::round(seconds / step);
    // The test is negated so that NaN (0 seconds at a step of 0) is refused along with infinity
    // and counts above the cap. The cast below then sees only values that fit.
    if (!(count <= kMaxCommandFrames)) return false;
    frames = static_cast<long long>(count);
    return true;
}

// Accepts the text only if strtod consumes all of it, so "1.5x" fails. Empty text needs its own
// test, because there the end pointer equals the start and would look like a full match. "inf",
// "nan" and overflowing input such as "1e999" fail the isfinite test. `out` is written even on
// failure, so callers must check the result before using it.
bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

// An unquoted literal that reads as JSON (number, true, false, null, and where `lists`
// allows, a list) is that value; anything else, and anything quoted, is a string.
nlohmann::json Literal(const CommandToken& token, bool lists = false) {
    if (!token.quoted) {
        // The last argument turns exceptions off: text that is not JSON, such as a bare scene
        // name, comes back as a discarded value.
        auto parsed = nlohmann::json::parse(token.text, nullptr, false);
        // A JSON object fails this test and stays a string, as does a list when `lists` is false.
        if (!parsed.is_discarded() && (parsed.is_number() || parsed.is_boolean() || parsed.is_null() || (lists && parsed.is_array())))
            return parsed;
    }
    return token.text;
}

// Applies one of the operators Expect recognises. Two numbers compare with a tolerance, any other
// pair by JSON equality, and only two strings have an order beyond that. A pair that cannot be
// ordered gives false, so the expectation fails instead of raising a script error.
bool Compare(const nlohmann::json& actual, const std::string& op, const nlohmann::json& expected) {
    if (actual.is_number() && expected.is_number()) {
        double a = actual.get<double>(), e = expected.get<double>();
        // The tolerance is relative above 1 and absolute below: for an expected 200 it is 0.02,
        // for 0.5 it is 0.0001.
        bool equal = std::abs(a - e) <= 1e-4 * std::max(1.0, std::abs(e)); // stored floats are 32-bit
        if (op == "==") return equal;
        if (op == "!=") return !equal;
        // Values within the tolerance count as equal and so as neither less nor greater: 9.9995 <
        // 10 is false, since the gap of 0.0005 is inside the 0.001 allowed.
        if (op == "<") return a < e && !equal;
        if (op == ">") return a > e && !equal;
        return false;
    }
    // Types must agree here: the number 1 and the string "1" are unequal. Null equals null, which
    // lets a script test for a missing preference.
    if (op == "==") return actual == expected;
    if (op == "!=") return actual != expected;
    if (actual.is_string() && expected.is_string()) {
        // Strings order character by character, not by numeric value, so "10" < "9" is true when
        // both sides are strings.
        if (op == "<") return actual.get<std::string>() < expected.get<std::string>();
        if (op == ">") return actual.get<std::string>() > expected.get<std::string>();
    }
    return false;
}

// These words are what `get device` prints and what scripts compare against, so changing one
// breaks those scripts. None leaves the switch and shares the final return with values outside the
// enum.
const char* InputDeviceName(InputDevice device) {
    switch (device) {
    case InputDevice::Keyboard: return "keyboard";
    case InputDevice::Gamepad: return "gamepad";
    case InputDevice::Touch: return "touch";
    case InputDevice::None: break;
    }
    return "none";
}

// Searches depth first: the object's own components, then its children in order. Activity is not
// checked, so text on an inactive child can be returned.
std::string ShownText(const GameObject& object) {
    // The first TextDisplay on the object settles the answer even when its text is empty; the
    // children are then not searched.
    for (const auto& c : object.Components())
        if (auto* text = dynamic_cast<const TextDisplay*>(c.get())) return text->ShownText();
    // A child with no text, or with empty text, is passed over in favour of the next one.
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (std::string t = ShownText(object.Child(i)); !t.empty()) return t;
    return {};
}

} // namespace

// The engine and the output stream are held by reference and must outlive this object. The default
// frame function captures `this`, so a copy of the object would still step through the original.
Automation::Automation(Engine& engine, std::ostream& out, float frameStep, AutomationHooks hooks)
    : mEngine(engine), mOut(out), mFrameStep(frameStep), mHooks(std::move(hooks)) {
    // SetFrameFunction can replace this; StepFrames calls whichever is set, so it must not be
    // empty.
    mFrame = [this] { mEngine.Frame(mFrameStep); };
    // Maps the first word of a line to its handler. A new command needs an entry here, otherwise
    // RunLine reports it as unknown. Writing a preference has no entry of its own, because Pref
    // passes its three-argument form to WritePref.
    mCommands = {{"wait", &Automation::Wait},       {"frames", &Automation::Frames},
                 {"until", &Automation::UntilActive}, {"click", &Automation::Click},
                 {"press", &Automation::Press},     {"release", &Automation::Release},
                 {"drag", &Automation::Drag},       {"key", &Automation::Key},
                 {"input", &Automation::InputAxis}, {"get", &Automation::Get},
                 {"pref", &Automation::Pref},       {"expect", &Automation::Expect},
                 {"scenes", &Automation::Scenes},   {"screenshot", &Automation::Screenshot},
                 {"bot", &Automation::Bot},         {"ads", &Automation::AdSetting},
                 {"device", &Automation::DeviceSetting}, {"clock", &Automation::ClockSetting},
                 {"place", &Automation::Place},     {"pad", &Automation::Pad},
                 {"focus", &Automation::Focus},     {"tap", &Automation::Tap},
                 {"quit", &Automation::Quit}};
}

// Blank lines count too, so the numbers in the output match the script, starting at 1. Nothing
// resets mQuit, so a further Run after a quit returns kOk without reading a line.
int Automation::Run(std::istream& script) {
    std::string line;
    int number = 0;
    // mQuit is tested before getline, so no further line is taken from the stream once the run has
    // quit.
    while (!mQuit && std::getline(script, line)) {
        int code = RunLine(line, ++number);
        if (code != kOk) return code;
    }
    return kOk;
}

// Splits the line, looks up the handler and calls it. mLine and mCommand are members because Print
// stamps them on each output line, so they have to be set before the handler runs.
int Automation::RunLine(const std::string& line, int lineNumber) {
    mLine = lineNumber;
    Args tokens;
    std::string error;
    if (!CommandTokenizer::Split(line, tokens, error)) return Fail(kScriptError, error);
    // A line without tokens succeeds and prints nothing.
    if (tokens.empty()) return kOk;
    // Stored before the lookup, so the error for an unknown command carries that word in its "cmd"
    // key.
    mCommand = tokens.front().text;
    auto it = mCommands.find(mCommand);
    if (it == mCommands.end()) return Fail(kScriptError, "unknown command '" + mCommand + "'");
    // The command word is dropped, so args[0] in a handler is the first real argument.
    Args args(tokens.begin() + 1, tokens.end());
    int code = (this->*(it->second))(args);
    // Catches a quit requested without a frame running, such as by a click handler. Quits during
    // frames are already noticed in StepFrames, which also prints a line for them; this path
    // prints none.
    if (Application* app = mEngine.GetServices().Get<Application>(); app && app->QuitRequested()) mQuit = true;
    return code;
}

// Builds the output line from the line number and command, then merges the given keys over them; a
// given "line" or "cmd" would win. A value that is not an object adds nothing, which is how Quit
// prints a bare line.
void Automation::Print(nlohmann::json object) {
    nlohmann::json line = {{"line", mLine}, {"cmd", mCommand}};
    if (object.is_object()) line.update(object);
    // An indent of -1 keeps the JSON on one line. The replace handler turns invalid UTF-8, for
    // instance from a script argument, into a replacement character, where the default would
    // throw.
    mOut << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    // Flushed per line so that a program reading the output through a pipe sees each result as it
    // happens.
    mOut.flush();
}

// Returns the code it was given so that a handler can report and leave in one statement.
int Automation::Fail(int code, const std::string& message) {
    Print({{"error", message}});
    Log::Error("script line ", mLine, ": ", message);
    return code;
}

// Advances the game for the commands that need time to pass. It stops early once mQuit is set, so
// a quit in the third of ten frames leaves seven unrun, and a call after a quit runs none.
void Automation::StepFrames(long long count) {
    Application* app = mEngine.GetServices().Get<Application>();
    for (long long i = 0; i < count && !mQuit; ++i) {
        mFrame();
        if (app && app->QuitRequested()) {
            mQuit = true; // the game quit (for example from a quit button)
            // Comes out before the command's own result, so a `wait` cut short by a quit prints
            // two lines.
            Print({{"quit", true}});
        }
    }
}

// ---------------------------------------------------------------- time

int Automation::Wait(const Args& args) {
    double seconds;
    // The tests run left to right, so `seconds` is compared only after ParseNumber has set it.
    if (args.size() != 1 || !ParseNumber(args[0].text, seconds) || seconds < 0)
        return Fail(kScriptError, "usage: wait SECONDS");
    long long frames = 0;
    // Checked before StepFrames, so a refused wait leaves the game where it was.
    if (!FramesFor(seconds, mFrameStep, frames))
        return Fail(kScriptError, "wait: " + args[0].text + " s is more than " + std::to_string(static_cast<long long>(kMaxCommandFrames)) +
                                      " frames at this step");
    StepFrames(frames);
    // The time is read after the frames have run, so it is the game time at the end of the wait.
    Print({{"frames", frames}, {"time", mEngine.GetTime().GameTime()}});
    return kOk;
}

int Automation::Frames(const Args& args) {
    double count;
    // Only whole counts pass: "2.5" is refused, while "1e3" is read as 1000.
    if (args.size() != 1 || !ParseNumber(args[0].text, count) || count < 0 || count != std::floor(count))
        return Fail(kScriptError, "usage: frames N");
    // Compared as a double before the cast below, since converting an out-of-range double to an
    // integer is undefined.
    if (count > kMaxCommandFrames)
        return Fail(kScriptError, "frames: at most " + std::to_string(static_cast<long long>(kMaxCommandFrames)) + " in one command");
    auto frames = static_cast<long long>(count);
    StepFrames(frames);
    Print({{"frames", frames}, {"time", mEngine.GetTime().GameTime()}});
    return kOk;
}

// Steps one frame at a time until the object's state matches or the timeout, converted to frames,
// is used up. A timeout returns kExpectFailed, not a script error, so Run ends with exit code 1.
int Automation::UntilActive(const Args& args) {
    double timeout = kDefaultUntilTimeout;
    if (args.size() < 2 || args.size() > 3 || (args[1].text != "active" && args[1].text != "inactive") ||
        (args.size() == 3 && (!ParseNumber(args[2].text, timeout) || timeout < 0)))
        return Fail(kScriptError, "usage: until PATH active|inactive [TIMEOUT]");
    long long limit = 0;
    if (!FramesFor(timeout, mFrameStep, limit))
        return Fail(kScriptError, "until: a timeout of " + args[2].text + " s is more than " +
                                      std::to_string(static_cast<long long>(kMaxCommandFrames)) + " frames at this step");
    bool wantActive = args[1].text == "active";
    // The path is resolved anew on each check, because a frame may create or destroy the object; a
    // pointer kept across frames could dangle.
    auto reached = [&] {
        GameObject* object = ObjectPath::Resolve(mEngine, args[0].text).object;
        bool active = object && object->ActiveInHierarchy();
        return active == wantActive; // a missing object counts as inactive
    };
    long long frames = 0;
    // The state is tested before any frame, so a condition that already holds costs no frames and
    // reports 0 waited. It is tested once more after the last allowed frame, and a timeout of 0
    // means a single test.
    while (!reached()) {
        if (frames >= limit) {
            // Waited is game time, not real time: 30 frames at 1/60 s give about 0.5.
            Print({{"ok", false}, {"path", args[0].text}, {"waited", frames * mFrameStep}});
            return kExpectFailed;
        }
        StepFrames(1);
        ++frames;
    }
    Print({{"ok", true}, {"path", args[0].text}, {"waited", frames * mFrameStep}});
    return kOk;
}

// ---------------------------------------------------------------- pointer and input

// Pointer commands go where a player's touch goes: to the widget's centre on the screen,
// through the pointer router, so a covered or disabled widget does not react. Objects
// that are not widgets on a screen canvas get the events directly.
int Automation::Pointer(const std::string& path, PointerAction action, glm::vec2 drag) {
    ObjectPathResult found = ObjectPath::Resolve(mEngine, path);
    if (!found.object) return Fail(kScriptError, found.error);
    GameObject& object = *found.object;
    if (!object.ActiveInHierarchy()) return Fail(kScriptError, "'" + path + "' is inactive");
    // The target found here is the one the router must also find at the screen point below;
    // comparing the two is how a covering widget is detected.
    PointerTarget* intended = PointerRouter::TargetOf(object);
    if (!intended) return Fail(kScriptError, "'" + path + "' takes no pointer input");

    PointerRouter* router = mEngine.GetServices().Get<PointerRouter>();
    std::optional<glm::vec2> at = router ? router->ScreenCenter(object) : std::nullopt;
    // No router, or no screen centre for this object: the events go straight to the target.
    // Nothing hit-tests on this path, so the interactable check is made here.
    if (!at) {
        if (!intended->IsInteractable()) return Fail(kScriptError, "'" + path + "' is not interactable");
        // The conditions give these sequences: Click is down, up, click; Press is down; Release is
        // up; Drag is down, drag, up, with no click.
        if (action != PointerAction::Release) intended->OnPointerDown();
        // The delta is passed with y up, as the script gave it; only the routed path below flips
        // it.
        if (action == PointerAction::Drag) intended->OnDrag(drag.x, drag.y);
        if (action != PointerAction::Press) intended->OnPointerUp();
        if (action == PointerAction::Click) intended->OnPointerClick();
        return kOk;
    }
    // Release skips this check so that a press can still be ended after something has covered the
    // widget or disabled it in the meantime.
    if (action != PointerAction::Release && router->TargetAt(*at) != intended) {
        // A disabled widget is told apart from a covered one first, so the message names the real
        // reason.
        if (!intended->IsInteractable()) return Fail(kScriptError, "'" + path + "' is not interactable");
        GameObject* hit = router->HitTest(*at);
        return Fail(kScriptError, "'" + path + "' is covered by '" + (hit ? hit->Path() : std::string("nothing")) + "'");
    }
    // With the centre at (100, 200), a drag of 10 20 ends at (110, 180), which is up on the
    // screen.
    glm::vec2 end = *at + glm::vec2(drag.x, -drag.y); // screen y grows downwards
    // Noted before the press, so code that reacts to the press already sees touch as the last
    // device.
    if (Input* input = mEngine.GetServices().Get<Input>(); input && action != PointerAction::Release)
        input->NoteDevice(InputDevice::Touch); // a tap on the screen, as the player's finger or mouse
    // Pointer 0 belongs to these commands, and Tap uses 1. After a `press` it stays down until a
    // `release`, and the script can run frames in between to hold it.
    if (action != PointerAction::Release) router->Press(0, *at);
    if (action == PointerAction::Drag) router->Move(0, end);
    // A drag lifts at its end point, the others at the widget's centre.
    if (action != PointerAction::Press) router->Release(0, action == PointerAction::Drag ? end : *at);
    return kOk;
}

// Press and release happen within the command and no frame is run, so effects that need a frame
// show only after a following `wait` or `frames`.
int Automation::Click(const Args& args) {
    if (args.size() != 1) return Fail(kScriptError, "usage: click PATH");
    if (int code = Pointer(args[0].text, PointerAction::Click, {}); code != kOk) return code;
    Print({{"path", args[0].text}});
    return kOk;
}

// Leaves the pointer down on purpose; pair it with `release`, with frames between them for a held
// button.
int Automation::Press(const Args& args) {
    if (args.size() != 1) return Fail(kScriptError, "usage: press PATH");
    if (int code = Pointer(args[0].text, PointerAction::Press, {}); code != kOk) return code;
    Print({{"path", args[0].text}});
    return kOk;
}

// The object must still resolve and be active at this point, though it may be covered by now.
int Automation::Release(const Args& args) {
    if (args.size() != 1) return Fail(kScriptError, "usage: release PATH");
    if (int code = Pointer(args[0].text, PointerAction::Release, {}); code != kOk) return code;
    Print({{"path", args[0].text}});
    return kOk;
}

// Down, move and up all happen with no frame between them, so the game never runs a frame in the
// middle of the drag.
int Automation::Drag(const Args& args) {
    double dx, dy;
    if (args.size() != 3 || !ParseNumber(args[1].text, dx) || !ParseNumber(args[2].text, dy))
        return Fail(kScriptError, "usage: drag PATH DX DY");
    glm::vec2 delta(static_cast<float>(dx), static_cast<float>(dy));
    if (int code = Pointer(args[0].text, PointerAction::Drag, delta); code != kOk) return code;
    Print({{"path", args[0].text}, {"dx", dx}, {"dy", dy}});
    return kOk;
}

// The key name goes to Input as written, without a check here. `down` has no matching up of its
// own, so the script has to send one.
int Automation::Key(const Args& args) {
    if (args.size() != 2 || (args[1].text != "down" && args[1].text != "up"))
        return Fail(kScriptError, "usage: key NAME down|up");
    Input* input = mEngine.GetServices().Get<Input>();
    if (!input) return Fail(kScriptError, "no input in this run");
    input->SetKey(args[0].text, args[1].text == "down");
    Print({{"key", args[0].text}, {"down", args[1].text == "down"}});
    return kOk;
}

int Automation::InputAxis(const Args& args) {
    double value;
    if (args.size() != 2 || !ParseNumber(args[1].text, value)) return Fail(kScriptError, "usage: input NAME VALUE");
    // Rejects a mistyped name here, so that it stops the script rather than going on to SetAxis.
    if (!Input::IsDrivingAxis(args[0].text))
        return Fail(kScriptError, "unknown input '" + args[0].text + "' (throttle, brake, steer, handbrake, nitro)");
    Input* input = mEngine.GetServices().Get<Input>();
    if (!input) return Fail(kScriptError, "no input in this run");
    input->SetAxis(args[0].text, static_cast<float>(value));
    // Prints the value read back from Input, not the one typed, so the output shows what the game
    // will see.
    Print({{"input", args[0].text}, {"value", input->Axis(args[0].text)}});
    return kOk;
}

// A gamepad button, as the first game controller reports it; the pad counts as connected.
int Automation::Pad(const Args& args) {
    if (args.size() != 2 || (args[1].text != "down" && args[1].text != "up"))
        return Fail(kScriptError, "usage: pad BUTTON down|up");
    Input* input = mEngine.GetServices().Get<Input>();
    if (!input) return Fail(kScriptError, "no input in this run");
    // No command here sets this back, so the pad counts as connected for the rest of the script
    // unless Input itself changes it.
    input->SetGamepadConnected(true);
    input->SetGamepadButton(args[0].text, args[1].text == "down");
    Print({{"pad", args[0].text}, {"down", args[1].text == "down"}});
    return kOk;
}

// A tap at a point of the screen, as the window reports a finger: down, a frame, up.
// Whatever is there takes it (a widget, or the world's listeners when none is).
int Automation::Tap(const Args& args) {
    double x, y;
    if (args.size() != 2 || !ParseNumber(args[0].text, x) || !ParseNumber(args[1].text, y))
        return Fail(kScriptError, "usage: tap X Y");
    Input* input = mEngine.GetServices().Get<Input>();
    if (!input) return Fail(kScriptError, "no input in this run");
    // Taken as the window's own coordinates, with y downwards and no flip, unlike the delta of
    // `drag`.
    glm::vec2 at(static_cast<float>(x), static_cast<float>(y));
    // Pointer 1 keeps a tap apart from a `press` still held on pointer 0.
    input->PointerDown(1, at);
    // Gives the game one frame with the finger down. If that frame quits the game, the finger is
    // still lifted but the second frame does not run.
    StepFrames(1);
    input->PointerUp(1, at);
    // Lets the game react to the lifted finger before the next command reads its state.
    StepFrames(1);
    Print({{"x", x}, {"y", y}});
    return kOk;
}

int Automation::Focus(const Args& args) {
    if (args.size() != 1 || (args[0].text != "lost" && args[0].text != "gained"))
        return Fail(kScriptError, "usage: focus lost|gained");
    Input* input = mEngine.GetServices().Get<Input>();
    if (!input) return Fail(kScriptError, "no input in this run");
    input->SetWindowFocused(args[0].text == "gained");
    Print({{"focused", input->WindowFocused()}});
    return kOk;
}

// ---------------------------------------------------------------- reads and expectations

Automation::ReadResult Automation::ReadPref(const std::string& store, const std::string& key) {
    // Checked first, so that a mistyped store name cannot fall through as "plain" in the call
    // below.
    if (store != "plain" && store != "secure") return {false, {}, "usage: pref plain|secure KEY"};
    if (!mHooks.readPref) return {false, {}, "no preference store in this run"};
    std::optional<nlohmann::json> value = mHooks.readPref(store == "secure", key);
    // A missing key is a successful read of null, not an error, so `expect pref plain KEY == null`
    // passes when nothing is stored.
    return {true, value ? *value : nlohmann::json(nullptr), {}};
}

// Reads the tokens in [begin, end), which lets Expect pass just the part before its operator.
// Special words are tried first, then an object path with an optional property. It prints nothing;
// failures come back in the result for the caller to report.
Automation::ReadResult Automation::Read(const Args& args, std::size_t begin, std::size_t end) {
    std::size_t count = end - begin;
    if (count == 0) return {false, {}, "nothing to read"};
    const std::string& first = args[begin].text;
    // Quoting the first word skips the special words, so an object really named "time" can be read
    // as "time" in quotes.
    if (!args[begin].quoted) {
        if (first == "pref") {
            if (count != 3) return {false, {}, "usage: pref plain|secure KEY"};
            return ReadPref(args[begin + 1].text, args[begin + 2].text);
        }
        // Unlike `pref`, these words are special only when alone; `scene active` is read as the
        // object path "scene".
        if (count == 1 && first == "scene") {
            Scene* active = mEngine.Scenes().ActiveScene();
            return {true, active ? nlohmann::json(active->Name()) : nlohmann::json(nullptr), {}};
        }
        if (count == 1 && first == "timescale") return {true, mEngine.GetTime().TimeScale(), {}};
        if (count == 1 && first == "time") return {true, mEngine.GetTime().GameTime(), {}};
        if (count == 1 && first == "device") {
            const Input* input = mEngine.GetServices().Get<Input>();
            return {true, InputDeviceName(input ? input->LastDevice() : InputDevice::None), {}};
        }
    }
    if (count > 2) return {false, {}, "usage: PATH [active|activeSelf|text|Component.field]"};
    ObjectPathResult found = ObjectPath::Resolve(mEngine, first);
    // A missing object is an error here, while `until` counts it as inactive.
    if (!found.object) return {false, {}, found.error};
    GameObject& object = *found.object;
    std::string what = count == 2 ? args[begin + 1].text : "active";
    if (what == "active") return {true, object.ActiveInHierarchy(), {}};
    if (what == "activeSelf") return {true, object.ActiveSelf(), {}};
    if (what == "text") return {true, ShownText(object), {}};
    // Splits at the first dot: "Engine.gear.ratio" gives type "Engine" and field "gear.ratio".
    auto dot = what.find('.');
    if (dot == std::string::npos) return {false, {}, "'" + what + "' is not active, activeSelf, text or Component.field"};
    std::string type = what.substr(0, dot), field = what.substr(dot + 1);
    Component* component = object.FindComponentByTypeName(type);
    if (!component) return {false, {}, "'" + first + "' has no " + type};
    // A name ending in its dot, such as "Engine.", reads the component's fields together as one
    // JSON value.
    if (field.empty()) return {true, FieldsToJson(*component), {}};
    std::optional<nlohmann::json> value = ReadField(*component, field);
    if (!value) return {false, {}, type + " has no field '" + field + "'"};
    return {true, *value, {}};
}

int Automation::Get(const Args& args) {
    ReadResult read = Read(args, 0, args.size());
    if (!read.ok) return Fail(kScriptError, read.error);
    Print({{"value", read.value}});
    return kOk;
}

// The number of arguments decides: two read the preference, three write it.
int Automation::Pref(const Args& args) {
    if (args.size() == 3) return WritePref(args);
    if (args.size() != 2) return Fail(kScriptError, "usage: pref plain|secure KEY [VALUE]");
    ReadResult read = ReadPref(args[0].text, args[1].text);
    if (!read.ok) return Fail(kScriptError, read.error);
    Print({{"store", args[0].text}, {"key", args[1].text}, {"value", read.value}});
    return kOk;
}

// The hook reports through two outputs: `stored` on success and `error` on failure. The hook is
// checked before the call because calling an empty std::function throws.
int Automation::WritePref(const Args& args) {
    const std::string& store = args[0].text;
    if (store != "plain" && store != "secure") return Fail(kScriptError, "usage: pref plain|secure KEY [VALUE]");
    if (!mHooks.writePref) return Fail(kScriptError, "no preference store in this run");
    // Quoting chooses the type: 5 is stored as a number, "5" in quotes as a string. Lists are not
    // allowed here, so an unquoted [1,2] is passed as a string.
    nlohmann::json value = Literal(args[2]);
    nlohmann::json stored;
    std::string error;
    if (!mHooks.writePref(store == "secure", args[1].text, value, stored, error))
        return Fail(kScriptError, "pref " + store + " " + args[1].text + ": " + error);
    // Prints what the store holds after the write, so any conversion it made is visible.
    Print({{"store", store}, {"key", args[1].text}, {"stored", stored}});
    return kOk;
}

// Finds the operator, reads what stands before it and compares that with the single token after
// it.
int Automation::Expect(const Args& args) {
    // Starting at args.size() marks "no operator found".
    std::size_t op = args.size();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& t = args[i].text;
        // A quoted "==" is an ordinary word, so it can be used as a name or as the expected value.
        if (!args[i].quoted && (t == "==" || t == "!=" || t == "<" || t == ">")) {
            op = i;
            break;
        }
    }
    // Exactly one token must follow the operator: `expect scene == Garage` has op 1 and size 3,
    // and 1 + 2 = 3. A value with spaces has to be quoted.
    if (op == args.size() || op + 2 != args.size()) return Fail(kScriptError, "usage: expect READ ==|!=|<|> VALUE");
    ReadResult read = Read(args, 0, op);
    if (!read.ok) return Fail(kScriptError, read.error);
    nlohmann::json expected = Literal(args[op + 1], true);
    bool ok = Compare(read.value, args[op].text, expected);
    // Printed on success and failure alike, so the actual value is in the output either way.
    Print({{"ok", ok}, {"actual", read.value}, {"op", args[op].text}, {"expected", expected}});
    if (!ok) {
        Log::Error("script line ", mLine, ": expectation failed: ", read.value.dump(), " ", args[op].text, " ",
                   expected.dump());
        return kExpectFailed;
    }
    return kOk;
}

// ---------------------------------------------------------------- scenes and facilities

int Automation::Scenes(const Args& args) {
    if (!args.empty()) return Fail(kScriptError, "usage: scenes");
    nlohmann::json loaded = nlohmann::json::array();
    for (Scene* scene : mEngine.Scenes().LoadedScenes()) loaded.push_back(scene->Name());
    nlohmann::json persistent = nlohmann::json::array();
    Scene& keep = mEngine.Scenes().PersistentScene();
    // Destroyed roots can still be in the list, so they are skipped and the output names only live
    // objects.
    for (std::size_t i = 0; i < keep.RootCount(); ++i)
        if (!keep.Root(i).IsDestroyed()) persistent.push_back(keep.Root(i).Name());
    Scene* active = mEngine.Scenes().ActiveScene();
    Print({{"active", active ? nlohmann::json(active->Name()) : nlohmann::json(nullptr)},
           {"loaded", loaded},
           {"persistent", persistent}});
    return kOk;
}

int Automation::Screenshot(const Args& args) {
    if (args.size() != 1) return Fail(kScriptError, "usage: screenshot FILE");
    if (!mHooks.screenshot) return Fail(kScriptError, "screenshots need the renderer, which this build lacks");
    std::string error;
    if (!mHooks.screenshot(args[0].text, error)) return Fail(kScriptError, "screenshot failed: " + error);
    Print({{"file", args[0].text}});
    return kOk;
}

// Works in the ground plane of the car's heading. With the car at x 10, z 5 facing +z, `ahead 20
// 3` places the object at x 13, z 25.
int Automation::Place(const Args& args) {
    double ahead = 0.0, right = 0.0;
    if ((args.size() != 3 && args.size() != 4) || args[1].text != "ahead" || !ParseNumber(args[2].text, ahead) ||
        (args.size() == 4 && !ParseNumber(args[3].text, right)))
        return Fail(kScriptError, "usage: place PATH ahead METRES [RIGHT]");
    ObjectPathResult found = ObjectPath::Resolve(mEngine, args[0].text);
    if (!found.object) return Fail(kScriptError, found.error);
    GameObject* car = mEngine.FindWithTag("Player");
    if (!car) return Fail(kScriptError, "place: no player car");
    const Transform& pose = car->GetTransform();
    glm::vec3 forward = pose.Forward();
    // Without this, a car on a slope would point partly up or down, and the object would land
    // nearer than the distance asked for.
    forward.y = 0.0f;
    // Must come before normalize, which would divide by a length near zero.
    if (glm::length(forward) < 1e-4f) return Fail(kScriptError, "place: the player car points straight up or down");
    forward = glm::normalize(forward);
    // A quarter turn in the ground plane: heading (0, 0, 1) gives (1, 0, 0). It has unit length
    // because the heading has.
    const glm::vec3 across(forward.z, 0.0f, -forward.x); // right of the heading
    GameObject& object = *found.object;
    glm::vec3 at = pose.Position() + forward * static_cast<float>(ahead) + across * static_cast<float>(right);
    // Replaces the car's height with the object's own.
    at.y = object.GetTransform().Position().y;
    // ActiveSelf, not ActiveInHierarchy: the object's own flag is what gets switched, so one under
    // an inactive parent ends with the flag it had.
    const bool active = object.ActiveSelf();
    if (active) object.SetActive(false);
    object.GetTransform().SetPosition(at);
    if (active) object.SetActive(true);
    Print({{"placed", object.Path()}, {"at", {at.x, at.y, at.z}}});
    return kOk;
}

// The argument is checked before the hook, so a bad word gives the usage message even in a build
// without a bot.
int Automation::Bot(const Args& args) {
    if (args.size() != 1 || (args[0].text != "on" && args[0].text != "off")) return Fail(kScriptError, "usage: bot on|off");
    if (!mHooks.bot) return Fail(kScriptError, "no bot driver in this build");
    std::string error;
    if (!mHooks.bot(args[0].text == "on", error)) return Fail(kScriptError, "bot " + args[0].text + ": " + error);
    Print({{"bot", args[0].text}});
    return kOk;
}

// Key and value go through as text without a check here; the hook decides which are valid and its
// message becomes the script error. DeviceSetting works the same way.
int Automation::AdSetting(const Args& args) {
    if (args.size() != 2) return Fail(kScriptError, "usage: ads KEY VALUE");
    if (!mHooks.adSetting) return Fail(kScriptError, "no ad networks in this run");
    std::string error;
    if (!mHooks.adSetting(args[0].text, args[1].text, error)) return Fail(kScriptError, error);
    Print({{"ads", args[0].text}, {"value", args[1].text}});
    return kOk;
}

int Automation::DeviceSetting(const Args& args) {
    if (args.size() != 2) return Fail(kScriptError, "usage: device KEY VALUE");
    if (!mHooks.deviceSetting) return Fail(kScriptError, "no device information in this run");
    std::string error;
    if (!mHooks.deviceSetting(args[0].text, args[1].text, error)) return Fail(kScriptError, error);
    Print({{"device", args[0].text}, {"value", args[1].text}});
    return kOk;
}

// `clock` prints the wall clock; `clock advance SECONDS` and `clock set ISO-8601` move it
// first. Each prints the reading that follows.
int Automation::ClockSetting(const Args& args) {
    if (args.size() != 0 && args.size() != 2) return Fail(kScriptError, "usage: clock [advance SECONDS | set ISO-8601]");
    // Both hooks are needed even to move the clock, since the command always ends by printing a
    // reading.
    if (!mHooks.clockSetting || !mHooks.clockReading) return Fail(kScriptError, "no clock in this run");
    std::string error;
    // The size test comes first, so a bare `clock` changes nothing and never touches args[0].
    if (args.size() == 2 && !mHooks.clockSetting(args[0].text, args[1].text, error)) return Fail(kScriptError, error);
    std::optional<nlohmann::json> reading = mHooks.clockReading();
    if (!reading) return Fail(kScriptError, "no clock in this run");
    nlohmann::json line = *reading;
    // Adds the action, "advance" or "set", to the hook's reading, which must be a JSON object for
    // this to work.
    if (args.size() == 2) line["clock"] = args[0].text;
    Print(line);
    return kOk;
}

int Automation::Quit(const Args& args) {
    if (!args.empty()) return Fail(kScriptError, "usage: quit");
    // Run tests this before it reads the next line and then returns kOk, so lines after `quit` are
    // not run.
    mQuit = true;
    // An empty brace makes a null value, so the output has only the line number and the command.
    Print({});
    return kOk;
}

} // namespace vornask
