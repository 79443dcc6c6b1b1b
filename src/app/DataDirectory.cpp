/*
 * Picks the data and log directories from the override, then the environment, then a fallback, and
 * decides whether a file lies inside a directory. Only Ensure changes the disk.
 */
#include "app/DataDirectory.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/prefs/PrefFiles.h"

namespace vornask {

std::string DataDirectory::Resolve(const std::string& overridePath) {
    if (!overridePath.empty()) return overridePath;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vornask";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/vornask";
    return "./vornask-data";
}

std::string DataDirectory::ResolveLogDirectory(const std::string& overridePath) {
    if (!overridePath.empty()) return overridePath;
    // A relative value is passed over and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/vornask";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/state/vornask";
    // Without a usable HOME the log joins the data directory.
    return Resolve({});
}

bool DataDirectory::Ensure(const std::string& path, std::string& error, std::string& warning) {
    if (PrefFiles::EnsurePrivateDirectory(path, error, warning)) return true;
    error = "data directory: " + error;
    return false;
}

bool DataDirectory::Contains(const std::string& path, const std::string& file) {
    std::error_code ec;
    const std::filesystem::path directory = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    const std::filesystem::path inside = std::filesystem::weakly_canonical(file, ec).parent_path();
    if (ec) return false;
    // Compares whole path components, so /a/database is not inside /a/data. Reaching the end of
    // `directory` means that all of it is a prefix.
    auto [end, rest] = std::mismatch(directory.begin(), directory.end(), inside.begin(), inside.end());
    return end == directory.end();
}

} // namespace vornask
