/*
 * Counts named events in memory and, when writing is on, appends each one to a size-capped log
 * file. ReportEvent updates the counters before it touches the disk, so a failed write leaves them
 * correct. It then builds a line with EventLine and passes it to Append, which opens the file,
 * rotates it if needed, writes and closes. Errors travel back as text taken from errno, so each
 * step reads errno before another call can change it.
 */
#include "platform/services/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace vornask {
namespace {

// Splits milliseconds into whole seconds and a remainder: 1500 gives 1970-01-01T00:00:01.500Z.
std::string IsoTime(long long unixMillis) {
    const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(unixMillis % 1000));
    return text;
}

long long NowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// 0600 whatever the umask, a file found with a wider mode (an older version's) included.
int OpenForAppend(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    // The mode passed to open is narrowed by the umask and applies just to a new file, so it is
    // set again here.
    if (fd >= 0) ::fchmod(fd, 0600);
    return fd;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // write may be interrupted or take part of the bytes; the loop carries on from done. A
        // zero return sets errno itself, so the caller has a reason to report.
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

Analytics::Analytics(AnalyticsSettings settings) : mSettings(std::move(settings)) {}

std::string Analytics::EventLine(const std::string& name, long long unixMillis) {
    // ordered_json keeps "time" ahead of "event", and dump escapes line breaks inside a name, so
    // an event stays on one line.
    const nlohmann::ordered_json line = {{"time", IsoTime(unixMillis)}, {"event", name}};
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Analytics::ReportEvent(const std::string& name) {
    ++mCounts[name];
    ++mTotal;
    if (!mSettings.writeToFile || mSettings.path.empty()) return;
    std::string error;
    // Append comes first in the condition, so it is tried for each event even after a failure has
    // been logged.
    if (!Append(EventLine(name, NowMillis()) + "\n", error) && !mFailureLogged) {
        mFailureLogged = true;
        Log::Warning("Analytics cannot write '", mSettings.path, "' (", error,
                     "); events are still counted, this is reported once");
    }
}

bool Analytics::Append(const std::string& line, std::string& error) {
    int fd = OpenForAppend(mSettings.path);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info{};
    // With a cap of 262144, a file of 262100 bytes and a line of 60 would reach 262160, so it
    // rotates first. An empty file is exempt, so a line longer than the cap is still written.
    if (::fstat(fd, &info) == 0 && info.st_size > 0 &&
        static_cast<std::size_t>(info.st_size) + line.size() > mSettings.maxBytes) {
        ::close(fd);
        // rename replaces an existing ".1". The file is reopened afterwards because the old
        // descriptor would follow the renamed file.
        if (::rename(mSettings.path.c_str(), (mSettings.path + ".1").c_str()) != 0) {
            error = std::string("rotation failed: ") + std::strerror(errno);
            return false;
        }
        fd = OpenForAppend(mSettings.path);
        if (fd < 0) {
            error = std::strerror(errno);
            return false;
        }
    }
    const bool written = WriteAll(fd, line);
    if (!written) error = std::strerror(errno);
    // close can report a write error late, so it fails the append too; when the write had already
    // failed, its own reason is kept.
    if (::close(fd) != 0 && written) {
        error = std::strerror(errno);
        return false;
    }
    return written;
}

int Analytics::Count(const std::string& name) const {
    // find leaves the map unchanged, so asking about an unreported name adds no entry.
    auto it = mCounts.find(name);
    return it == mCounts.end() ? 0 : it->second;
}

} // namespace vornask
