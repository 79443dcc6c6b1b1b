#pragma once
// The developer oval ("BotOval", loadable by name): the test oval with a drawn road, the
// reference car tagged "Player" on its start line with a plain body, a chase camera, and
// the oval's centre line as the bot route, so scripts can hand the car to the bot
// (`bot on`) and watch it lap. "Demo" is the same oval with the bot driving from the start.
namespace vornask {

class SceneManager;
class Scene;

class BotOvalScene {
public:
    static constexpr const char* kName = "BotOval";
    static constexpr const char* kDemoName = "Demo";
    static void Register(SceneManager& scenes);

private:
    static void Build(Scene& scene, bool demo);
};

} // namespace vornask
