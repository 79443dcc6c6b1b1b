#pragma once
// AssetDirectory: where the game's read-only data (tracks, ad catalogues) is found at run
// time, so the same binary runs from its build tree and from an installed prefix.
//
// Search order: the --asset-dir override (alone, when given); `assets` next to the
// executable and one folder up (the build tree: programs in build/<preset>/ and its
// subfolders); `../share/vornask` from the executable (an installed prefix); then each
// `$XDG_DATA_DIRS` entry's `vornask` folder (default /usr/local/share:/usr/share).
// A folder counts only when it is complete: it holds `assets.txt` and every file it names.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornask {

struct AssetSearch {
    std::string overrideDir;   // --asset-dir; empty: search
    std::string executableDir; // folder of the running program
    std::string xdgDataDirs;   // $XDG_DATA_DIRS as read; empty: the default
};

class AssetDirectory {
public:
    static constexpr const char* kIndexFile = "assets.txt";

    // The folders tried, in order.
    static std::vector<std::string> Candidates(const AssetSearch& search);
    // True when `dir` holds the index and every file it names; else `missing` says what
    // is absent (the index or the first missing file).
    static bool IsComplete(const std::string& dir, std::string& missing);
    // The first complete candidate, or nothing with `report` naming every folder tried and
    // why each was refused.
    static std::optional<std::string> Find(const AssetSearch& search, std::string& report);

    // The search of this process: its executable's folder and its environment.
    static AssetSearch ForThisProcess(const std::string& overrideDir);
    // The process-wide folder. Resolve sets it (false with `report` when nothing is
    // complete); Root resolves on first use without an override and falls back to the
    // first candidate when nothing is complete, so a missing file is reported where it
    // is opened.
    static bool Resolve(const std::string& overrideDir, std::string& report);
    static const std::string& Root();
    static std::string Path(std::string_view relative);
    static std::string ExecutableDir();
};

} // namespace vornask
