#pragma once
// GameLinks: the links the game opens, kept as settings in one place.
#include <string>

namespace vornask {

struct GameLinks {
    static constexpr const char* kApplicationId = "games.vornask.drift";
    static constexpr const char* kPrivacyPolicy = "https://vornask.games/drift/privacy-policy";
    // An app's store page is this address followed by the app's identifier.
    static constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";
    // The maker's page that lists its games (the garage's "more games").
    static constexpr const char* kMakerPage = "https://play.google.com/store/apps/developer?id=Vornask+Games";

    // This game's own store page (the garage's "rate us").
    static std::string RatePage() { return std::string(kStorePage) + kApplicationId; }
};

} // namespace vornask
