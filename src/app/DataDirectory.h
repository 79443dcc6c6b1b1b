#pragma once
// DataDirectory: where the profile, the log and other per-player files live.
#include <string>

namespace vornask {

class DataDirectory {
public:
    // The --data-dir value when given, else $XDG_DATA_HOME/vornask, else
    // ~/.local/share/vornask.
    static std::string Resolve(const std::string& overridePath);
    // Where the log goes: the --data-dir value when given (a run kept in one place), else
    // $XDG_STATE_HOME/vornask, else ~/.local/state/vornask.
    static std::string ResolveLogDirectory(const std::string& overridePath);
    // Creates the directory (and parents) and makes it private to the user (0700), also
    // when it exists already. False on failure, with the reason in `error`; a directory
    // that is used but stays wider (shared, another user's) says why in `warning`.
    static bool Ensure(const std::string& path, std::string& error, std::string& warning);
    // True when `file` is in the directory at `path` or below it (symbolic links and ".."
    // resolved): a picture kept there is made private like everything else in it.
    static bool Contains(const std::string& path, const std::string& file);
};

} // namespace vornask
