#pragma once
// AdBannerStrip: a banner of the overlay, a strip showing a house ad (icon, title, an
// "Ad" badge) at one of the banner positions. A standard banner is 640 x 100 canvas
// units; a smart banner spans the screen's width and is 100 units high. Only the strip
// takes presses: everything around it stays reachable.
//
// Objects: AdOverlay/Banner<n> (the strip, its Image), .../Icon, .../Title, .../Badge.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/ads/AdTypes.h"

namespace vornask {

class GameObject;
class Texture;
struct HouseAd;

class AdBannerStrip {
public:
    static constexpr glm::vec2 kBannerSize{640.0f, 100.0f}; // canvas units
    static constexpr float kSmartHeight = 100.0f;           // canvas units

    // Builds the strip under the overlay.
    static GameObject& Build(GameObject& overlay, const std::string& name, AdSizes size, AdPosition position);
    // Shows an ad on the strip in the chosen language.
    static void Fill(GameObject& strip, const HouseAd& ad, std::shared_ptr<Texture> icon, bool arabic);
    // Where a position puts a strip: the point of the screen (0..1, y up) it is pinned to.
    static glm::vec2 Anchor(AdPosition position);
};

} // namespace vornask
