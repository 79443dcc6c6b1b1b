#pragma once
// Automation: runs a script against the real game, one command a line, and prints one
// JSON object a line. Commands:
//   wait SECONDS | frames N | until PATH active|inactive [TIMEOUT]
//   click PATH | press PATH | release PATH | drag PATH DX DY
//   key NAME down|up | input NAME VALUE | bot on|off
//   get READ | expect READ ==|!=|<|> VALUE | pref plain|secure KEY
//   scenes | screenshot FILE | quit
//   ads KEY VALUE | device KEY VALUE | clock [advance SECONDS | set ISO-8601]
//   place PATH ahead METRES [RIGHT]
// `place` puts an object in the player car's path: METRES ahead of it along its heading
// on the ground (RIGHT metres to its right), at its own height and turn; an active
// object is switched off and on around the move, as the zones move traffic, so that a
// navigation agent takes up the new place.
// READ is one of: PATH (its active state), PATH active|activeSelf|text,
// PATH Component.field, pref plain|secure KEY, scene (the active scene's name),
// timescale, time (game seconds).
// Pointer commands reach a widget on a screen canvas through the pointer router at its
// centre, as a touch would; DX and DY are screen pixels, y up.
// One wait, frames or until advances at most 360000 frames (100 minutes at the default
// step); a longer one is a script error before any frame runs.
// Exit codes: 0 script done or quit, 1 an expectation failed (or an until timed out),
// 3 a script error (unknown command, bad argument, missing object).
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "app/AutomationHooks.h"
#include "app/CommandTokenizer.h"

namespace vornask {

class Engine;
class GameObject;
class PointerTarget;

class Automation {
public:
    enum ExitCode { kOk = 0, kExpectFailed = 1, kScriptError = 3 };

    Automation(Engine& engine, std::ostream& out, float frameStep, AutomationHooks hooks = {});

    // Runs every line; stops at quit, a failed expectation or a script error.
    int Run(std::istream& script);
    // Runs one line (numbered for messages); returns kOk to go on.
    int RunLine(const std::string& line, int lineNumber);
    bool QuitRequested() const { return mQuit; }

    // A frame at the automation step; the window loop adds rendering.
    void SetFrameFunction(std::function<void()> frame) { mFrame = std::move(frame); }

private:
    using Args = std::vector<CommandToken>;
    using Handler = int (Automation::*)(const Args&);

    struct ReadResult {
        bool ok = false;
        nlohmann::json value;
        std::string error;
    };

    int Wait(const Args& args);
    int Frames(const Args& args);
    int UntilActive(const Args& args);
    int Click(const Args& args);
    int Press(const Args& args);
    int Release(const Args& args);
    int Drag(const Args& args);
    int Key(const Args& args);
    int InputAxis(const Args& args);
    int Pad(const Args& args);
    int Tap(const Args& args);
    int Focus(const Args& args);
    int Get(const Args& args);
    int Pref(const Args& args);
    int WritePref(const Args& args);
    int Expect(const Args& args);
    int Scenes(const Args& args);
    int Screenshot(const Args& args);
    int Bot(const Args& args);
    int AdSetting(const Args& args);
    int DeviceSetting(const Args& args);
    int ClockSetting(const Args& args);
    int Place(const Args& args);
    int Quit(const Args& args);

    enum class PointerAction { Click, Press, Release, Drag };
    int Pointer(const std::string& path, PointerAction action, glm::vec2 drag);
    ReadResult Read(const Args& args, std::size_t begin, std::size_t end);
    ReadResult ReadPref(const std::string& store, const std::string& key);
    void StepFrames(long long count);
    int Fail(int code, const std::string& message);
    void Print(nlohmann::json object);

    Engine& mEngine;
    std::ostream& mOut;
    float mFrameStep; // seconds
    AutomationHooks mHooks;
    std::function<void()> mFrame;
    std::map<std::string, Handler> mCommands;
    std::string mCommand;
    int mLine = 0;
    bool mQuit = false;
};

} // namespace vornask
