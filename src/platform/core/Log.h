#pragma once
// Process-wide log: debug, info, warning and error lines to standard error and, once a file is
// opened, to a size-capped log file with one rotation (<file>.1). Thread-safe: scene
// preparation on worker threads logs too.
#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace vornask {

// Debug is for diagnostic lines a developer asks for (--log-level debug); info and up
// are what a player or packager should see.
enum class LogLevel { Debug = -1, Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    using Capture = std::function<void(LogLevel, std::string_view)>;

    static void SetLevel(LogLevel level);
    static LogLevel Level();
    static bool ParseLevel(std::string_view text, LogLevel& out);

    // Opens (appending) the log file, mode 0600 (also when it exists); maxBytes caps it
    // before it rotates to <path>.1.
    static bool OpenFile(const std::string& path, std::size_t maxBytes = 1 << 20);
    static void CloseFile();
    static void SetStderr(bool on);

    // Every line also goes to the capture (tests read diagnostic lines through it).
    static void SetCapture(Capture capture);

    static void Write(LogLevel level, std::string_view message);

    template <class... A> static void Debug(const A&... parts) { Emit(LogLevel::Debug, parts...); }
    template <class... A> static void Info(const A&... parts) { Emit(LogLevel::Info, parts...); }
    template <class... A> static void Warning(const A&... parts) { Emit(LogLevel::Warning, parts...); }
    template <class... A> static void Error(const A&... parts) { Emit(LogLevel::Error, parts...); }

private:
    template <class... A> static void Emit(LogLevel level, const A&... parts) {
        if (level < Level() && !HasCapture()) return;
        std::ostringstream out;
        (out << ... << parts);
        Write(level, out.str());
    }
    static bool HasCapture();
};

} // namespace vornask
