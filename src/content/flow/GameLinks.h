#pragma once
// GameLinks: the links the game opens, kept as settings in one place.
namespace vornask {

struct GameLinks {
    static constexpr const char* kApplicationId = "games.vornask.drift";
    static constexpr const char* kPrivacyPolicy = "https://vornask.games/drift/privacy-policy";
};

} // namespace vornask
