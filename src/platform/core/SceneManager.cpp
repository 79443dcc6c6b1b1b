/*
 * Turns load and unload requests into queued work that Poll carries out: unloads first, then
 * immediate loads, then background loads in request order. A load copies its recipe, runs the
 * preparation on a worker thread or inside Poll, and is then activated, which builds the scene,
 * wakes its objects and announces it. Scenes are owned here, and closing one destroys its objects
 * through the engine before the scene is freed. Apart from the preparation step, the queues and
 * scene lists have no locking and belong to the thread that calls Poll.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace vornask {

// One requested load. Once a worker is started, it alone writes data and prepareFailed until
// prepared turns true; Poll reads them only after that.
struct SceneManager::PendingLoad {
    SceneRecipe recipe;
    LoadMode mode = LoadMode::Single;
    std::shared_ptr<AsyncOperation> op;
    std::thread worker;
    std::atomic<bool> prepared{false};
    bool prepareFailed = false;
    std::shared_ptr<void> data;

    void RunPrepare() {
        try {
            if (recipe.prepare) data = recipe.prepare(*op);
            op->ReportPrepareProgress(1.0f); // progress reads 0.9 until the scene is built
        } catch (const std::exception& e) {
            Log::Error("Preparing scene '", recipe.name, "' failed: ", e.what());
            prepareFailed = true;
        }
        // Set last, on failure too: the atomic store publishes data and prepareFailed to the
        // polling thread, and a load that never set it would block the background queue for good.
        prepared = true;
    }
    ~PendingLoad() {
        // Destroying a joinable std::thread terminates the process. The join also runs before the
        // members are destroyed, so the worker can still use recipe and op.
        if (worker.joinable()) worker.join();
    }
};

SceneManager::SceneManager(Engine& engine)
    : mEngine(engine), mPersistent(std::make_unique<Scene>(engine, "DontDestroyOnLoad", -1, true)) {}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::Register(SceneRecipe recipe) {
    auto same = [&](const SceneRecipe& r) { return r.name == recipe.name; };
    if (auto it = std::find_if(mRecipes.begin(), mRecipes.end(), same); it != mRecipes.end()) {
        Log::Warning("Scene '", recipe.name, "' registered again; the new recipe replaces the old");
        *it = std::move(recipe);
        return;
    }
    mRecipes.push_back(std::move(recipe));
}

const SceneRecipe* SceneManager::FindRecipe(const std::string& name) const {
    for (const auto& r : mRecipes)
        if (r.name == name) return &r;
    return nullptr;
}

const SceneRecipe* SceneManager::FindRecipe(int buildIndex) const {
    // Recipes loadable by name only carry -1, so without this test a lookup of -1 would return the
    // first of them.
    if (buildIndex < 0) return nullptr;
    for (const auto& r : mRecipes)
        if (r.buildIndex == buildIndex) return &r;
    return nullptr;
}

std::vector<std::string> SceneManager::RegisteredNames() const {
    std::vector<std::string> names;
    for (const auto& r : mRecipes) names.push_back(r.name);
    return names;
}

// Both kinds of load pass through here, and the caller gets an operation even for an unknown
// scene: that one is already finished as failed, so waiting on it ends.
std::shared_ptr<AsyncOperation> SceneManager::StartLoad(const SceneRecipe* recipe, const std::string& what,
                                                         LoadMode mode, bool background) {
    if (!recipe) {
        Log::Error("Scene ", what, " is not registered; load ignored");
        auto op = std::make_shared<AsyncOperation>(what);
        op->Finish(true);
        return op;
    }
    auto load = std::make_unique<PendingLoad>();
    // A copy, because the pointer leads into mRecipes, where a later Register may replace the
    // entry or move the storage while this load is pending.
    load->recipe = *recipe;
    load->mode = mode;
    load->op = std::make_shared<AsyncOperation>(recipe->name);
    auto op = load->op;
    if (background) {
        if (load->recipe.prepare) {
            // The raw pointer stays valid when the unique_ptr moves into the queue, since the load
            // itself does not move, and its destructor joins the worker.
            PendingLoad* raw = load.get();
            load->worker = std::thread([raw] { raw->RunPrepare(); });
        } else {
            load->RunPrepare(); // nothing to prepare
        }
        mBackground.push_back(std::move(load));
    } else {
        mImmediate.push_back(std::move(load));
    }
    return op;
}

void SceneManager::LoadScene(const std::string& name, LoadMode mode) {
    StartLoad(FindRecipe(name), "'" + name + "'", mode, false);
}

void SceneManager::LoadScene(int buildIndex, LoadMode mode) {
    StartLoad(FindRecipe(buildIndex), "at build position " + std::to_string(buildIndex), mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadMode mode) {
    return StartLoad(FindRecipe(name), "'" + name + "'", mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadMode mode) {
    return StartLoad(FindRecipe(buildIndex), "at build position " + std::to_string(buildIndex), mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>(name);
    if (!GetSceneByName(name)) {
        Log::Warning("Unload of scene '", name, "' ignored: it is not loaded");
        op->Finish(true);
        return op;
    }
    // Queued by name rather than by pointer, as the scene may be gone by the time Poll looks it up
    // again.
    mUnloads.emplace_back(name, op);
    return op;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    // Compared by address among the loaded scenes; the persistent scene is not in that list, so it
    // is refused.
    for (const auto& s : mScenes)
        if (s.get() == &scene) {
            mActive = &scene;
            return true;
        }
    Log::Warning("Scene '", scene.Name(), "' cannot be made active: it is not loaded");
    return false;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& s : mScenes)
        if (s->Name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> scenes;
    for (const auto& s : mScenes) scenes.push_back(s.get());
    return scenes;
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> scenes = LoadedScenes();
    scenes.push_back(mPersistent.get());
    return scenes;
}

void SceneManager::MarkPersistent(GameObject& object) {
    GameObject* root = &object;
    while (root->Parent()) root = root->Parent();
    if (root->IsTemplate() || root->GetScene() == mPersistent.get()) return;
    // Only ownership moves between the root lists; the object keeps its address, so root is still
    // usable below.
    std::unique_ptr<GameObject> owned = root->DetachFromOwner();
    mPersistent->mRoots.push_back(std::move(owned));
    root->SetSceneRecursive(mPersistent.get());
}

Scene& SceneManager::TargetScene() {
    if (mBuilding) return *mBuilding;
    if (mActive) return *mActive;
    mScenes.push_back(std::make_unique<Scene>(mEngine, "Untitled", -1, false));
    mActive = mScenes.back().get();
    return *mActive;
}

// The order matters: a single load empties the old scenes first, the new scene is listed before it
// is built, and its objects wake only after the build. The operation finishes before SceneLoaded
// handlers run.
void SceneManager::Activate(PendingLoad& load) {
    if (load.mode == LoadMode::Single) {
        while (!mScenes.empty()) UnloadNow(*mScenes.back());
    }
    mScenes.push_back(std::make_unique<Scene>(mEngine, load.recipe.name, load.recipe.buildIndex, false));
    Scene& scene = *mScenes.back();
    // An additive load leaves the current active scene alone and takes over only when there is
    // none.
    if (load.mode == LoadMode::Single || !mActive) mActive = &scene;

    // A count rather than a flag, so that deferrals can nest. It is raised around the build so the
    // new objects can be woken together by the awake pass below.
    ++mEngine.mDeferLifecycle;
    // Objects that the build marks persistent are appended to that scene's roots: with 3 roots
    // before and 5 after, indices 3 and 4 join the awake pass and the older three are left out.
    const std::size_t persistentBefore = mPersistent->mRoots.size();
    mBuilding = &scene;
    try {
        if (load.recipe.build) load.recipe.build(scene, load.data);
    } catch (const std::exception& e) {
        Log::Error("Building scene '", scene.Name(), "' failed: ", e.what());
    }
    mBuilding = nullptr;
    --mEngine.mDeferLifecycle;

    // The scene's objects wake together, with any that Build already marked persistent.
    std::vector<GameObject*> roots;
    for (const auto& root : scene.mRoots) roots.push_back(root.get());
    for (std::size_t i = persistentBefore; i < mPersistent->mRoots.size(); ++i)
        roots.push_back(mPersistent->mRoots[i].get());
    mEngine.RunAwakePass(roots);
    load.op->Finish(false);
    ReturnFreedMemory();
    Log::Info("Scene '", scene.Name(), "' loaded", load.mode == LoadMode::Additive ? " (additive)" : "");
    mSceneLoaded.Emit(scene, load.mode);
}

// A scene's preparation runs on worker threads, and glibc gives each its own malloc
// arena; what a preparation frees stays in its arena, so without this the resident size
// climbs over the first loads (the heap itself stays flat). Once a load, after the old
// scene is gone and the new one built: a few milliseconds.
void SceneManager::ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

bool SceneManager::HasLiveRoot(const Scene& scene) {
    return std::any_of(scene.mRoots.begin(), scene.mRoots.end(), [](const auto& r) { return !r->IsDestroyed(); });
}

// Repeated while OnDestroy hooks spawn objects into the closing scene, so that no live
// object is freed behind the engine's back.
void SceneManager::DestroyRoots(Scene& scene) {
    do {
        // Indexed, with the size read again on each step, so roots appended while the loop runs
        // are reached too and a reallocation does no harm.
        for (std::size_t i = 0; i < scene.mRoots.size(); ++i) mEngine.Destroy(*scene.mRoots[i]);
        mEngine.ProcessDestroyQueue();
    } while (HasLiveRoot(scene));
}

void SceneManager::UnloadNow(Scene& scene) {
    // Copied because the erase below frees the scene, while the log line and the event still need
    // its name.
    std::string name = scene.Name();
    DestroyRoots(scene);
    std::erase_if(mScenes, [&scene](const auto& s) { return s.get() == &scene; });
    // Only the address of the freed scene is compared. The earliest loaded scene that remains
    // becomes active, or none.
    if (mActive == &scene) mActive = mScenes.empty() ? nullptr : mScenes.front().get();
    Log::Info("Scene '", name, "' unloaded");
    mSceneUnloaded.Emit(name);
}

void SceneManager::Poll() {
    // The queue is taken out before any hook can run, so an unload requested from a hook or
    // handler waits for the next Poll instead of changing the list being walked.
    auto unloads = std::move(mUnloads);
    mUnloads.clear();
    for (auto& [name, op] : unloads) {
        // Two requests may name the same scene; the later one can find nothing left to unload and
        // still completes.
        if (Scene* scene = GetSceneByName(name)) UnloadNow(*scene);
        op->Finish(false);
    }

    auto immediate = std::move(mImmediate);
    mImmediate.clear();
    for (auto& load : immediate) {
        // An immediate load prepares on the calling thread, so Poll blocks for as long as that
        // takes.
        load->RunPrepare();
        if (load->prepareFailed) load->op->Finish(true);
        else Activate(*load);
    }

    while (!mBackground.empty()) {
        PendingLoad& front = *mBackground.front();
        // The front load holds back those behind it even when they are prepared, which keeps
        // activation in request order.
        if (!front.prepared) break;
        if (front.worker.joinable()) front.worker.join();
        if (front.prepareFailed) {
            front.op->Finish(true);
        } else {
            if (!front.op->AllowSceneActivation()) break; // held back: later loads wait too
            Activate(front);
            // The activated load is still at the front here and is popped only afterwards; the
            // search for repeats relies on that.
            if (front.mode == LoadMode::Single) JoinRepeatedLoads(front.recipe.name);
        }
        mBackground.pop_front();
    }
}

// Single loads of the scene just activated that were already waiting behind it are the
// same request made twice: they complete with it instead of building the scene again.
void SceneManager::JoinRepeatedLoads(const std::string& name) {
    // Starts after the front, which is the load just activated. With Cave, Town, Cave queued and
    // the first Cave activated, the last one completes now and Town stays waiting. Additive loads
    // and loads held back from activation are left in place.
    for (auto it = std::next(mBackground.begin()); it != mBackground.end();) {
        PendingLoad& load = **it;
        if (load.mode != LoadMode::Single || load.recipe.name != name || !load.op->AllowSceneActivation()) {
            ++it;
            continue;
        }
        // A repeat may still be preparing. Joining waits for its worker, so prepareFailed is final
        // when it is read on the next line.
        if (load.worker.joinable()) load.worker.join();
        load.op->Finish(load.prepareFailed);
        Log::Info("A repeated load of '", name, "' joined the one that just activated");
        it = mBackground.erase(it);
    }
}

void SceneManager::UnloadAll() {
    mBackground.clear(); // joins any worker still preparing
    mImmediate.clear();
    // OnDestroy hooks may still create objects (in a new scene): repeat until none is left.
    while (!mScenes.empty() || HasLiveRoot(*mPersistent)) {
        while (!mScenes.empty()) UnloadNow(*mScenes.back());
        // A hook run here that creates an object can bring a new Untitled scene into being, as no
        // scene is loaded at this point; the outer loop then goes round again.
        DestroyRoots(*mPersistent);
    }
}

} // namespace vornask
