/*
 * Maps a word to its kind by exact, case-sensitive match; an unknown word leaves `kind` untouched.
 */
#include "platform/ads/HouseAd.h"

namespace vornask {

bool HouseAd::ParseKind(std::string_view word, HouseAdKind& kind) {
    if (word == "car") kind = HouseAdKind::Car;
    else if (word == "track") kind = HouseAdKind::Track;
    else if (word == "promo") kind = HouseAdKind::Promo;
    else return false;
    return true;
}

} // namespace vornask
