#pragma once
// GameIcon: the game's icon, drawn by code so every size (and the SVG) comes from one
// design: a rounded dark tile, a white "V" and an orange tyre-mark arc under it.
#include <cstdint>
#include <string>
#include <vector>

namespace vornask {

class GameIcon {
public:
    // RGBA rows, top first, size×size pixels, anti-aliased; transparent outside the tile.
    static std::vector<std::uint8_t> Pixels(int size);
    // The same design as an SVG document (a 256-unit view box).
    static std::string Svg();
    // The PNG sizes a desktop's icon theme looks for.
    static const std::vector<int>& ThemeSizes();
};

} // namespace vornask
