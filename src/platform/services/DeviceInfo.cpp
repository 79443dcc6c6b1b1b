/*
 * Gathers a description of the machine once, at construction, from uname, sysconf and a few system
 * text files. The readers fetch raw text or numbers and hand them to static parsing functions that
 * touch no files, so odd input can be tried without the machine. Failures are not reported: they
 * turn into empty text, "Unknown" or 0, and the next source is tried where there is one.
 */
#include "platform/services/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>

namespace vornask {
namespace {

constexpr std::uint64_t kBytesPerMB = 1024 * 1024;

// Streams until the end instead of asking for the size first, because files under /proc report a
// size of 0. An unopened file gives the same empty text as an empty one.
std::string ReadSmallFile(const char* path) {
    std::ifstream in(path);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// An os-release value: shell-like quoting, double quotes with backslash escapes.
std::string Unquote(std::string_view value) {
    value = Trim(value);
    // Single quotes take everything literally, so no escapes are handled here. The size check
    // keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
        return std::string(value.substr(1, value.size() - 2));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
        std::string out;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Skips the backslash and keeps the character after it, so \" becomes a plain quote. A
            // backslash at the very end has nothing to escape and is kept.
            if (value[i] == '\\' && i + 1 < value.size()) ++i;
            out += value[i];
        }
        return out;
    }
    return std::string(value);
}

// Calls `visit` with each line of `text`, trimmed.
template <class Visit> void ForEachLine(std::string_view text, Visit visit) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        visit(Trim(text.substr(start, end - start)));
        // Steps over the newline. When the last line has none, this goes past the size and ends
        // the loop; a final newline adds no extra empty line.
        start = end + 1;
    }
}

// The rest of `line` after `key` when the line starts with it.
std::optional<std::string_view> ValueOf(std::string_view line, std::string_view key) {
    if (line.substr(0, key.size()) != key) return std::nullopt;
    return line.substr(key.size());
}

// Limits the value before narrowing, so a huge amount becomes INT_MAX instead of wrapping.
int ClampMB(std::uint64_t megabytes) { return static_cast<int>(std::min<std::uint64_t>(megabytes, INT_MAX)); }

} // namespace

DeviceInfo::DeviceInfo(std::string appVersion, std::string appIdentifier)
    : mOperatingSystem(ReadOperatingSystem()), mSystemMemoryMB(ReadSystemMemoryMB()),
      mAppVersion(std::move(appVersion)), mAppIdentifier(std::move(appIdentifier)) {}

std::string DeviceInfo::ComposeOperatingSystem(std::string_view kernel, std::string_view release,
                                               std::string_view prettyName) {
    std::string text(kernel);
    // The separators depend on what is already there, so missing parts leave no stray spaces: only
    // a pretty name gives "(name)".
    if (!release.empty()) text += (text.empty() ? "" : " ") + std::string(release);
    if (!prettyName.empty()) text += (text.empty() ? "(" : " (") + std::string(prettyName) + ")";
    return text;
}

std::string DeviceInfo::PrettyName(std::string_view osRelease) {
    std::string name;
    ForEachLine(osRelease, [&](std::string_view line) {
        if (auto value = ValueOf(line, "PRETTY_NAME=")) name = Unquote(*value); // the last one counts
    });
    return std::string(Trim(name));
}

int DeviceInfo::MemTotalMB(std::string_view meminfo) {
    int megabytes = 0;
    ForEachLine(meminfo, [&](std::string_view line) {
        auto value = ValueOf(line, "MemTotal:");
        if (!value) return;
        // Trimming is required because from_chars does not skip leading spaces. It stops at the
        // first non-digit, so "16384256 kB" reads 16384256, and dividing by 1024 gives 16000.
        const std::string_view digits = Trim(*value);
        std::uint64_t kilobytes = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), kilobytes);
        if (error == std::errc() && end != digits.data()) megabytes = ClampMB(kilobytes / 1024); // "kB" are KiB
    });
    return megabytes;
}

std::string DeviceInfo::ReadOperatingSystem() {
    utsname names{};
    std::string kernel = "Unknown", release;
    if (uname(&names) == 0) {
        kernel = names.sysname;
        release = names.release;
    }
    std::string osRelease = ReadSmallFile("/etc/os-release");
    // Also tried when the first file exists but is empty.
    if (osRelease.empty()) osRelease = ReadSmallFile("/usr/lib/os-release");
    return ComposeOperatingSystem(kernel, release, PrettyName(osRelease));
}

int DeviceInfo::ReadSystemMemoryMB() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return ClampMB(static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) / kBytesPerMB);
    return MemTotalMB(ReadSmallFile("/proc/meminfo"));
}

} // namespace vornask
