/*
 * Passes a web link to the desktop's opener as a child process. Open checks the link, launches it
 * and records it, in that order, so a refused or failed link leaves LastOpened as it was. Launch
 * is virtual, so a subclass can replace the process start and keep the checks.
 */
#include "platform/services/LinkOpener.h"

#include <cctype>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace vornask {

bool LinkOpener::IsWebLink(const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        std::size_t n = std::char_traits<char>::length(prefix);
        if (url.size() <= n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    for (char c : url)
        if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ') return false;
    return startsWith("http://") || startsWith("https://");
}

bool LinkOpener::Open(const std::string& url) {
    if (!IsWebLink(url)) {
        Log::Warning("Link refused (only http and https open): ", url);
        return false;
    }
    if (!Launch(url)) return false;
    mLastOpened = url;
    Log::Info("Opened link ", url);
    return true;
}

bool LinkOpener::Launch(const std::string& url) {
    char program[] = "xdg-open";
    // argv needs writable characters, so the const link is copied; the copy must live until the
    // spawn call returns.
    std::string arg = url;
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        Log::Error("Cannot start xdg-open for ", url);
        return false;
    }
    // xdg-open returns once it has handed the link over; reap it off the main thread.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace vornask
