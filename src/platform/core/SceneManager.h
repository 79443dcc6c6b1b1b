#pragma once
// SceneManager: the registry of scene recipes and the loaded scenes.
// Immediate loads are performed in frame step 8 of the frame that asked for them.
// Background loads run Prepare on a worker thread; they activate in request order, and a
// load whose activation is held back keeps later background loads waiting (as a player's
// engine does). Background unloads complete in step 8 of the next poll. A single load of
// a scene that was already queued behind an identical one completes with it.
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Event.h"
#include "platform/core/SceneRecipe.h"

namespace vornask {

class Engine;
class GameObject;
class Scene;

enum class LoadMode { Single, Additive };

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;

    void Register(SceneRecipe recipe);
    const SceneRecipe* FindRecipe(const std::string& name) const;
    const SceneRecipe* FindRecipe(int buildIndex) const;
    std::vector<std::string> RegisteredNames() const;

    void LoadScene(const std::string& name, LoadMode mode = LoadMode::Single);
    void LoadScene(int buildIndex, LoadMode mode = LoadMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadMode mode = LoadMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadMode mode = LoadMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    Scene* ActiveScene() const { return mActive; }
    bool SetActiveScene(Scene& scene);
    Scene* GetSceneByName(const std::string& name) const;
    // Loaded scenes in load order, the persistent scene excluded.
    std::vector<Scene*> LoadedScenes() const;
    Scene& PersistentScene() { return *mPersistent; }
    // Loaded scenes then the persistent scene.
    std::vector<Scene*> AllScenes() const;
    // Moves the object's root into the persistent scene, which single loads keep.
    void MarkPersistent(GameObject& object);

    Event<Scene&, LoadMode>& SceneLoaded() { return mSceneLoaded; }
    Event<const std::string&>& SceneUnloaded() { return mSceneUnloaded; }

    // The scene that new objects go to: the one being built, else the active one
    // (an empty "Untitled" scene is made when none is loaded).
    Scene& TargetScene();

    void Poll();      // frame step 8
    void UnloadAll(); // engine shutdown

private:
    struct PendingLoad;

    std::shared_ptr<AsyncOperation> StartLoad(const SceneRecipe* recipe, const std::string& what, LoadMode mode,
                                              bool background);
    void Activate(PendingLoad& load);
    void JoinRepeatedLoads(const std::string& name);
    void UnloadNow(Scene& scene);
    void DestroyRoots(Scene& scene); // every object of the scene gets its final hooks
    static bool HasLiveRoot(const Scene& scene);
    static void ReturnFreedMemory();

    Engine& mEngine;
    std::vector<SceneRecipe> mRecipes;
    std::vector<std::unique_ptr<Scene>> mScenes;
    std::unique_ptr<Scene> mPersistent;
    Scene* mActive = nullptr;
    Scene* mBuilding = nullptr;
    std::deque<std::unique_ptr<PendingLoad>> mImmediate;
    std::deque<std::unique_ptr<PendingLoad>> mBackground;
    std::vector<std::pair<std::string, std::shared_ptr<AsyncOperation>>> mUnloads;
    Event<Scene&, LoadMode> mSceneLoaded;
    Event<const std::string&> mSceneUnloaded;
};

} // namespace vornask
