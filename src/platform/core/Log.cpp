/*
 * Formats log lines and sends them to standard error, to an optional size-capped file and to an
 * optional capture callback. One shared state holds the outputs, and its mutex is taken to change
 * or write to them, while the level and the capture flag are atomics readable without it. A write
 * stamps the line, rotates the file if the line would overflow it, appends and flushes, then calls
 * the capture once the lock is released.
 */
#include "platform/core/Log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vornask {
namespace {

struct LogState {
    std::mutex mutex;
    std::atomic<int> level{static_cast<int>(LogLevel::Info)};
    // Mirrors whether capture is set, so the early test in Emit can skip formatting a line nobody
    // wants without taking the mutex.
    std::atomic<bool> hasCapture{false};
    bool toStderr = true;
    std::FILE* file = nullptr;
    std::string path;
    std::size_t maxBytes = 1 << 20;
    std::size_t written = 0;
    Log::Capture capture;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

std::string Timestamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    // The remainder keeps only the part below a second: 1234567 ms since the epoch gives 567.
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

// The log file for appending, 0600 whatever the umask, a file found with a wider mode
// (an older version's) included: the log may name the player's files and choices.
std::FILE* OpenPrivate(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    ::fchmod(fd, 0600);
    std::FILE* file = ::fdopen(fd, "a");
    // On success the stream owns the descriptor and fclose closes it; when fdopen fails it is
    // still ours to close.
    if (!file) ::close(fd);
    return file;
}

// Called with the mutex held: moves a full file to <path>.1 and starts a new one.
void RotateIfFull(LogState& s, std::size_t incoming) {
    // A line that exactly reaches the cap still fits: with 1048576 allowed and 1048500 written, 76
    // more bytes stay in this file, while 77 rotate first and go to the new one.
    if (!s.file || s.written + incoming <= s.maxBytes) return;
    std::fclose(s.file);
    std::error_code ec;
    std::filesystem::rename(s.path, s.path + ".1", ec);
    s.file = OpenPrivate(s.path);
    s.written = 0;
}

} // namespace

void Log::SetLevel(LogLevel level) { State().level = static_cast<int>(level); }
LogLevel Log::Level() { return static_cast<LogLevel>(State().level.load()); }
bool Log::HasCapture() { return State().hasCapture.load(); }

bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    if (text == "debug") out = LogLevel::Debug;
    else if (text == "info") out = LogLevel::Info;
    else if (text == "warning") out = LogLevel::Warning;
    else if (text == "error") out = LogLevel::Error;
    else return false;
    return true;
}

bool Log::OpenFile(const std::string& path, std::size_t maxBytes) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = OpenPrivate(path);
    s.path = path;
    s.maxBytes = maxBytes;
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    // The file is appended to, so its existing bytes count towards the cap: one of 600000 bytes
    // has 448576 left under the default. An unreadable size counts as 0.
    s.written = ec ? 0 : static_cast<std::size_t>(size);
    return s.file != nullptr;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetStderr(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

void Log::SetCapture(Capture capture) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.capture = std::move(capture);
    s.hasCapture = static_cast<bool>(s.capture);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    Capture capture;
    {
        std::lock_guard lock(s.mutex);
        // Copied under the lock but called after it is released, because the mutex is not
        // recursive and a capture that logs would otherwise deadlock.
        capture = s.capture;
        // The level filters standard error and the file only: at Warning (1), an Info line (0)
        // still reaches the capture.
        if (level >= Level()) {
            std::string line = Timestamp() + " [" + LevelName(level) + "] " + std::string(message) + "\n";
            if (s.toStderr) std::fputs(line.c_str(), stderr);
            RotateIfFull(s, line.size());
            if (s.file) {
                std::fputs(line.c_str(), s.file);
                std::fflush(s.file);
                s.written += line.size();
            }
        }
    }
    if (capture) capture(level, message);
}

} // namespace vornask
