#pragma once
// DataDirectory: where the profile, the log and other per-player files live.
#include <string>

namespace vornask {

class DataDirectory {
public:
    // The --data-dir value when given, else $XDG_DATA_HOME/vornask, else
    // ~/.local/share/vornask.
    static std::string Resolve(const std::string& overridePath);
    // Creates the directory (and parents) private to the user (0700). False on failure,
    // with the reason in `error`.
    static bool Ensure(const std::string& path, std::string& error);
};

} // namespace vornask
