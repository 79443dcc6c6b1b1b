#pragma once
// FontLocator: finds an installed font file by family name through fontconfig, so the
// game's fonts are found wherever a distribution installs them.
#include <optional>
#include <string>

namespace vornask {

class FontLocator {
public:
    // The file of the regular face of `family`, or nothing when fontconfig has no font of
    // that family (its nearest substitute of another family does not count).
    static std::optional<std::string> FindFamily(const std::string& family);
};

} // namespace vornask
