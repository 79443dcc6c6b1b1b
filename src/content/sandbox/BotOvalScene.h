#pragma once
// The developer oval ("BotOval", loadable by name): the test oval, the reference car
// tagged "Player" on its start line and the oval's centre line as the bot route, so
// scripts can hand the car to the bot (`bot on`) and watch it lap.
namespace vornask {

class SceneManager;

class BotOvalScene {
public:
    static constexpr const char* kName = "BotOval";
    static void Register(SceneManager& scenes);
};

} // namespace vornask
