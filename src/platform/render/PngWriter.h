#pragma once
// PngWriter: RGBA rows (top first) to a PNG file, whole or not at all. The PNG is made in
// memory, then written to a temporary file beside the target (every write, the sync and
// the close checked) and renamed over it: a full disk or any other failure returns false
// with the reason, leaves the file that was there before as it was, and removes the
// temporary file. A new file gets the umask's mode, or 0600 when privateFile is set (a
// picture kept in the player's data directory).
#include <cstdint>
#include <string>
#include <vector>

namespace vornask {

class PngWriter {
public:
    static bool Write(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba,
                      std::string& error, bool privateFile = false);
};

} // namespace vornask
