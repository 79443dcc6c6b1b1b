#pragma once
// HouseAd: one of the game's own advertisements, as the house-ad catalogue describes it
// (assets/ads/house-ads.json): a car or track of this game, or a cross-promotion. The
// local ad networks fill every ad request with one of these.
#include <string>
#include <string_view>

#include "platform/core/Color.h"

namespace vornask {

enum class HouseAdKind { Car, Track, Promo };

struct HouseAd {
    std::string id;       // unique in its catalogue
    HouseAdKind kind = HouseAdKind::Promo;
    std::string titleEnglish;
    std::string titleArabic; // logical order (shaped where it is shown)
    std::string lineEnglish;
    std::string lineArabic;
    Color background{0.106f, 0.133f, 0.2f, 1.0f}; // sRGB, the card
    Color accent{0.91f, 0.35f, 0.12f, 1.0f};      // sRGB, badge, icon, progress
    Color text{1.0f, 1.0f, 1.0f, 1.0f};           // sRGB, title and line
    std::string link; // http(s), or empty: the ad has no "Learn more"

    const std::string& Title(bool arabic) const { return arabic ? titleArabic : titleEnglish; }
    const std::string& Line(bool arabic) const { return arabic ? lineArabic : lineEnglish; }
    // The accent in a deep shade: the panel behind the icon on cards and banners.
    Color Deep() const { return {accent.r * 0.6f, accent.g * 0.6f, accent.b * 0.6f, 1.0f}; }

    // "car", "track", "promo"; false for any other word.
    static bool ParseKind(std::string_view word, HouseAdKind& kind);
};

} // namespace vornask
