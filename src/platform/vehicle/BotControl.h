#pragma once
// BotControl: hands the player car (the active object with the game's player tag) to the
// bot driver on the scene's route, or gives it back.
#include <string>

namespace vornask {

class Engine;

class BotControl {
public:
    // False with the reason when there is no player car or no route.
    static bool Set(Engine& engine, const std::string& playerTag, bool on, std::string& error);
};

} // namespace vornask
