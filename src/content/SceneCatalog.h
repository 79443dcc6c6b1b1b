#pragma once
// SceneCatalog: registers every scene recipe of the game, in build order, plus the
// developer scenes that are loadable by name only.
namespace vornask {

class SceneManager;

class SceneCatalog {
public:
    static void RegisterAll(SceneManager& scenes);
};

} // namespace vornask
