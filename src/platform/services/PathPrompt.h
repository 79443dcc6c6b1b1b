#pragma once
// PathPrompt: the in-game way to choose a file when no file dialog can be shown: a small
// panel where the player types (or pastes with Ctrl+V) the path of the file. It lives
// on a persistent, modal canvas of its own, "PathPrompt", built on first use:
//   PathPrompt/Card/Title          the request's title, English or Arabic
//   PathPrompt/Card/Field/Text     what has been typed, with a caret
//   PathPrompt/Card/Hint           how to type or paste a path
//   PathPrompt/Card/Open           takes the path (Enter on it too: it is the first widget
//                                  that keyboard focus reaches)
//   PathPrompt/Card/Cancel         gives up (Esc too)
// Typing reads the run's Input once a frame (Tick): typed text is appended, "\b" takes
// the last character away; control characters and text past kMaxBytes are dropped.
// While it shows, the dimmed backdrop takes every press.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Ref.h"

namespace vornask {

class Engine;
class GameObject;
class Text;

class PathPrompt {
public:
    static constexpr const char* kName = "PathPrompt";
    static constexpr int kSortingOrder = 900;
    static constexpr std::size_t kMaxBytes = 4096; // a path's longest

    using Done = std::function<void(const std::string& path)>; // empty: cancelled

    explicit PathPrompt(Engine& engine) : mEngine(engine) {}
    PathPrompt(const PathPrompt&) = delete;

    // Shows the panel; `done` runs once, with the path or empty. A prompt already open
    // is cancelled first.
    void Open(const std::string& title, const std::string& titleArabic, bool inArabic, Done done);
    bool IsOpen() const;
    const std::string& Typed() const { return mTyped; }

    // The panel's buttons, Esc and Enter end up here.
    void Submit();
    void Cancel();
    // Once a frame: typing, paste and Esc.
    void Tick();

private:
    bool Built() const;
    void Build();
    void Type(const std::string& utf8);
    void ShowTyped();
    void Close(const std::string& path);

    Engine& mEngine;
    std::shared_ptr<int> mLife = std::make_shared<int>(0); // the buttons hold it weakly
    Ref<GameObject> mRoot;
    Ref<Text> mTitle;
    Ref<Text> mField;
    Ref<Text> mHint;
    Ref<Text> mOpenLabel;
    Ref<Text> mCancelLabel;
    std::string mTyped;
    Done mDone;
};

} // namespace vornask
