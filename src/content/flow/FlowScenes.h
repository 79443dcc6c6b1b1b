#pragma once
// FlowScenes: the boot chain and the scenes that carry the player between menus and
// drives, in build order: 0 "Splash", 1 "Preload", 2 "MainMenu", 3 "Garage",
// 4 "MainGameScene", 5 "MainGameSceneCity", 6 "MainGameSceneCityBig".
// The garage is built by GarageScene; the drives by DriveScenes from the track layouts.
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
};

} // namespace vornask
