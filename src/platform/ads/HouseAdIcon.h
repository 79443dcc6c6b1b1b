#pragma once
// HouseAdIcon: a house ad's icon, drawn in code into an RGBA texture: a rounded tile in
// the ad's background colour with a shape in its accent colour (a wheel for a car, a
// circuit for a track, a star for a cross-promotion). Edges are anti-aliased from
// signed distances, so the icon stays clean when a widget scales it.
#include <memory>

namespace vornask {

struct HouseAd;
class Texture;

class HouseAdIcon {
public:
    static constexpr int kDefaultSize = 256; // pixels a side

    static std::shared_ptr<Texture> Draw(const HouseAd& ad, int size = kDefaultSize);
};

} // namespace vornask
