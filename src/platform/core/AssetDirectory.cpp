/*
 * Builds an ordered list of folders that may hold the game's data, checks each against its index
 * and remembers one folder for the whole process. Resolve and Root both gather the search with
 * ForThisProcess and hand it to Find, which tests the Candidates in turn with IsComplete. The
 * chosen folder lives in one mutex-guarded string, and Path joins names to it. Call Resolve before
 * the first Root or Path if an override is to apply to them, since Root settles the folder by
 * itself when none is set.
 */
#include "platform/core/AssetDirectory.h"

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <mutex>
#include <sstream>

#include <unistd.h>

namespace vornask {
namespace {

namespace fs = std::filesystem;

// Held by Resolve and Root while they touch gRoot. An empty gRoot means that no folder has been
// settled yet.
std::mutex gRootMutex;
std::string gRoot;

// Empty entries are dropped: "/a::/b" gives "/a" and "/b".
std::vector<std::string> SplitPaths(const std::string& list) {
    std::vector<std::string> parts;
    std::stringstream in(list);
    std::string part;
    while (std::getline(in, part, ':'))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// Works on the text alone, without touching the disk: "/opt/bin/../assets" becomes "/opt/assets".
std::string Normal(const fs::path& path) { return path.lexically_normal().string(); }

// Stripping '\r' lets an index with Windows line endings work. A blank line comes back empty,
// which IsComplete skips.
std::string Trimmed(const std::string& line) {
    const auto begin = line.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    const auto end = line.find_last_not_of(" \t\r");
    return line.substr(begin, end - begin + 1);
}

} // namespace

std::vector<std::string> AssetDirectory::Candidates(const AssetSearch& search) {
    if (!search.overrideDir.empty()) return {Normal(search.overrideDir)};
    std::vector<std::string> dirs;
    if (!search.executableDir.empty()) {
        const fs::path exe(search.executableDir);
        dirs.push_back(Normal(exe / "assets"));
        dirs.push_back(Normal(exe / ".." / "assets"));
        dirs.push_back(Normal(exe / ".." / "share" / "vornask"));
    }
    const std::string xdg = search.xdgDataDirs.empty() ? "/usr/local/share:/usr/share" : search.xdgDataDirs;
    for (const std::string& base : SplitPaths(xdg)) dirs.push_back(Normal(fs::path(base) / "vornask"));
    return dirs;
}

bool AssetDirectory::IsComplete(const std::string& dir, std::string& missing) {
    std::error_code ec;
    const fs::path index = fs::path(dir) / kIndexFile;
    std::ifstream in(index);
    // With an error_code a failed lookup reads as a missing file instead of throwing.
    if (!fs::is_regular_file(index, ec) || !in) {
        missing = "no " + std::string(kIndexFile);
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        const std::string name = Trimmed(line);
        if (name.empty() || name[0] == '#') continue;
        // Names are relative and stay inside the folder.
        const fs::path relative = fs::path(name).lexically_normal();
        // Normalising first moves any climb to the front: "a/../../b" becomes "../b" and is
        // refused, while "a/../b" becomes "b" and passes.
        if (relative.is_absolute() || relative.empty() || *relative.begin() == "..") {
            missing = std::string(kIndexFile) + " names '" + name + "' outside the folder";
            return false;
        }
        if (!fs::is_regular_file(fs::path(dir) / relative, ec)) {
            missing = "missing " + relative.string();
            return false;
        }
    }
    return true;
}

std::optional<std::string> AssetDirectory::Find(const AssetSearch& search, std::string& report) {
    report.clear();
    for (const std::string& dir : Candidates(search)) {
        std::string missing;
        if (IsComplete(dir, missing)) return dir;
        report += (report.empty() ? "" : "; ") + dir + " (" + missing + ")";
    }
    return std::nullopt;
}

std::string AssetDirectory::ExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // On failure the result is empty, and Candidates then leaves out the three folders derived
    // from the executable.
    if (ec) return {};
    return exe.parent_path().string();
}

AssetSearch AssetDirectory::ForThisProcess(const std::string& overrideDir) {
    AssetSearch search;
    search.overrideDir = overrideDir;
    search.executableDir = ExecutableDir();
    if (const char* xdg = std::getenv("XDG_DATA_DIRS")) search.xdgDataDirs = xdg;
    return search;
}

bool AssetDirectory::Resolve(const std::string& overrideDir, std::string& report) {
    std::optional<std::string> found = Find(ForThisProcess(overrideDir), report);
    // A failed search leaves gRoot as it was.
    if (!found) return false;
    std::lock_guard lock(gRootMutex);
    gRoot = *found;
    return true;
}

const std::string& AssetDirectory::Root() {
    std::lock_guard lock(gRootMutex);
    if (gRoot.empty()) {
        const AssetSearch search = ForThisProcess({});
        std::string report;
        std::optional<std::string> found = Find(search, report);
        // The fallback is stored too, so later calls don't search again; a successful Resolve
        // still replaces it.
        gRoot = found ? *found : Candidates(search).front();
    }
    return gRoot;
}

std::string AssetDirectory::Path(std::string_view relative) { return (fs::path(Root()) / relative).string(); }

} // namespace vornask
