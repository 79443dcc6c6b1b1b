/*
 * Runs the file chooser as a child process and turns its output and exit code into a state the
 * caller polls. Start clears the last answer, opens a pipe and spawns; each Poll drains the pipe
 * and asks whether the child has ended, and Finish then settles the state and the path. mPid and
 * mRead go back to -1 once the child is reaped and the pipe closed, so the destructor never
 * signals a process that has already been waited for.
 */
#include "platform/services/ZenityDialog.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/core/Log.h"

extern char** environ;

namespace vornask {
namespace {

// Cuts PATH at its colons: "/usr/bin::/bin" gives "/usr/bin", an empty entry that is skipped, then
// "/bin".
bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view dirs(path);
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        if (dir.empty()) continue;
        const std::string candidate = dir + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

} // namespace

ZenityDialog::~ZenityDialog() {
    CloseRead();
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        // This wait blocks until the child ends, so it has its own thread, which takes a copy of
        // the pid because it may outlive the object.
        std::thread([pid = mPid] {
            int status = 0;
            waitpid(pid, &status, 0);
        }).detach();
    }
}

bool ZenityDialog::Available() { return HasDisplay() && OnPath(kProgram); }

std::vector<std::string> ZenityDialog::Arguments(const std::string& title, const std::string& filter) {
    return {kProgram, "--file-selection", "--title=" + title, "--file-filter=" + filter};
}

bool ZenityDialog::Start(const std::string& title, const std::string& filter) {
    mOutput.clear();
    mPath.clear();
    mOutputEnded = false;
    mTooLong = false;
    int pipeEnds[2] = {-1, -1};
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        Log::Warning("File dialog: cannot make a pipe");
        mState = State::Failed;
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate on standard output does not inherit close-on-exec, so it survives into the
    // child while both original pipe ends close there.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> arguments = Arguments(title, filter);
    std::vector<char*> argv;
    // argv points into the strings of `arguments`, which must stay alive and unchanged until the
    // spawn returns.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, kProgram, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child must hold the only write end: with our copy open, read would never report the end
    // of the output.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        Log::Warning("File dialog: cannot start ", kProgram);
        mState = State::Failed;
        return false;
    }
    // Only our end becomes non-blocking; the child's write end is a separate description and keeps
    // its own flags.
    fcntl(pipeEnds[0], F_SETFL, fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
    mPid = pid;
    mRead = pipeEnds[0];
    mState = State::Running;
    return true;
}

ZenityDialog::State ZenityDialog::Poll() {
    if (mState != State::Running) return mState;
    char buffer[4096];
    while (!mOutputEnded) {
        const ssize_t got = read(mRead, buffer, sizeof buffer);
        if (got > 0) {
            // Far more than a path is not a path: the rest is read and dropped.
            if (mOutput.size() + static_cast<std::size_t>(got) > kMaxOutputBytes) mTooLong = true;
            else mOutput.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            mOutputEnded = true;
        } else if (errno == EINTR) {
            continue;
        } else {
            // EAGAIN means nothing has arrived yet, so the next Poll reads again; another error
            // ends the reading for good.
            if (errno != EAGAIN && errno != EWOULDBLOCK) mOutputEnded = true;
            break;
        }
    }
    int status = 0;
    // WNOHANG gives 0 while the child still runs, which leaves the state at Running.
    const pid_t done = waitpid(mPid, &status, WNOHANG);
    if (done == mPid) {
        mPid = -1;
        Finish(status);
    } else if (done < 0) {
        // There is no exit status to read here; -1 makes Finish report Failed.
        mPid = -1;
        Finish(-1);
    }
    return mState;
}

void ZenityDialog::Finish(int status) {
    // What is still in the pipe arrives before the end.
    char buffer[4096];
    ssize_t got = 0;
    while (!mTooLong && (got = read(mRead, buffer, sizeof buffer)) > 0) {
        // Four full reads of 4096 bytes reach 16384 exactly and are kept; one byte more sets
        // mTooLong.
        if (mOutput.size() + static_cast<std::size_t>(got) > kMaxOutputBytes) mTooLong = true;
        else mOutput.append(buffer, static_cast<std::size_t>(got));
    }
    CloseRead();
    // A child ended by a signal has no exit code and counts as -1, so it is Failed and not
    // Cancelled.
    const int code = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 1) {
        mState = State::Cancelled;
        return;
    }
    if (code != 0 || mTooLong) {
        Log::Warning("File dialog: ", kProgram, " ended without a choice (exit ", code, ")");
        mState = State::Failed;
        return;
    }
    // One path and its line break; an empty answer is no choice.
    std::string path = mOutput.substr(0, mOutput.find('\n'));
    if (!path.empty() && path.back() == '\r') path.pop_back();
    mPath = path;
    mState = path.empty() ? State::Cancelled : State::Picked;
}

void ZenityDialog::CloseRead() {
    if (mRead >= 0) close(mRead);
    mRead = -1;
}

} // namespace vornask
