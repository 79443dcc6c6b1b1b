#pragma once
// ZenityDialog: the desktop's file chooser, `zenity --file-selection`, started with
// posix_spawnp and an argument vector (never a shell) and read without blocking: its
// standard output is a non-blocking pipe that Poll drains once a frame. zenity prints
// the chosen path and a line break and exits 0; it exits 1 when the player cancels.
// Any other ending (it could not start, crashed, printed nothing sensible) is Failed,
// so the caller can offer another way to choose. A dialog still open when this object
// goes is closed (SIGTERM) and reaped off the main thread.
#include <string>
#include <sys/types.h>
#include <vector>

namespace vornask {

class ZenityDialog {
public:
    enum class State { Idle, Running, Picked, Cancelled, Failed };

    static constexpr const char* kProgram = "zenity";
    static constexpr std::size_t kMaxOutputBytes = 16384; // more than any path

    ZenityDialog() = default;
    ~ZenityDialog();
    ZenityDialog(const ZenityDialog&) = delete;

    // zenity is on PATH and there is a display to show it on.
    static bool Available();
    // The arguments zenity gets for a title and a file filter ("PNG image | *.png").
    static std::vector<std::string> Arguments(const std::string& title, const std::string& filter);

    // Starts the dialog; false (State Failed, logged) when it cannot start.
    bool Start(const std::string& title, const std::string& filter);
    // Reads what has arrived and notices the end; never waits.
    State Poll();
    State GetState() const { return mState; }
    // The chosen path once Picked.
    const std::string& Path() const { return mPath; }

private:
    void Finish(int status);
    void CloseRead();

    State mState = State::Idle;
    pid_t mPid = -1;
    int mRead = -1; // our end of its standard output
    bool mOutputEnded = false;
    bool mTooLong = false;
    std::string mOutput;
    std::string mPath;
};

} // namespace vornask
