#pragma once
// FlowScenes: the boot chain and the scenes that carry the player between menus and
// drives, in build order: 0 "Splash", 1 "Preload", 2 "MainMenu", 3 "Garage",
// 4 "MainGameScene", 5 "MainGameSceneCity", 6 "MainGameSceneCityBig".
// The garage and the drives are placeholders until their own builders exist.
namespace vornask {

class SceneManager;
class Scene;

class FlowScenes {
public:
    static void Register(SceneManager& scenes);

private:
    static void BuildSplash(Scene& scene);
    static void BuildPreload(Scene& scene);
    static void BuildMainMenu(Scene& scene);
    static void BuildPlaceholder(Scene& scene, const char* title, const char* buttonLabel, const char* target);
};

} // namespace vornask
