#include "app/DataDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace vornask {

std::string DataDirectory::Resolve(const std::string& overridePath) {
    if (!overridePath.empty()) return overridePath;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vornask";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/vornask";
    return "./vornask-data";
}

bool DataDirectory::Ensure(const std::string& path, std::string& error) {
    std::error_code ec;
    bool created = std::filesystem::create_directories(path, ec);
    if (ec) {
        error = "cannot create data directory '" + path + "': " + ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(path, ec)) {
        error = "data directory '" + path + "' is not a directory";
        return false;
    }
    if (created && ::chmod(path.c_str(), 0700) != 0) {
        error = "cannot make data directory '" + path + "' private";
        return false;
    }
    return true;
}

} // namespace vornask
