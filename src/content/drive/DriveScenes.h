#pragma once
// DriveScenes: the three drive scenes, each a track file of assets/tracks built into a
// full drive (DriveSceneBuilder): build index 4 "MainGameScene" (the drift park),
// 5 "MainGameSceneCity" (city blocks), 6 "MainGameSceneCityBig" (the long city loop).
// The Prepare step (a worker thread for background loads) reads and checks the track,
// works out its meshes and collision, and makes the meshes of the car line-up, the
// traffic and the pedestrians, and the sounds;
// a track that cannot be read becomes a scene that says so and leads back to the garage.
#include <string>

#include "platform/core/SceneRecipe.h"

namespace vornask {

class SceneManager;

class DriveScenes {
public:
    static void Register(SceneManager& scenes);
    // The recipe of a drive scene on the track in `trackPath`.
    static SceneRecipe Recipe(const std::string& name, int buildIndex, const std::string& trackPath);
};

} // namespace vornask
