/*
 * Times the move from the boot scene to the menu: Start schedules the additive load, the
 * SceneLoaded subscription picks up the result, and Update moves the bar in between.
 */
#include "flow/SceneLoader.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace vornask {

void SceneLoader::OnEnable() {
    mSubscription = GetEngine().Scenes().SceneLoaded().Subscribe([this](Scene& scene, LoadMode) { OnSceneLoaded(scene); });
}

void SceneLoader::OnDisable() {
    GetEngine().Scenes().SceneLoaded().Unsubscribe(mSubscription);
    mSubscription = 0;
}

void SceneLoader::Start() {
    Invoke("DelayedMainGameSceneLoad", kMenuDelay, [this] { GetEngine().Scenes().LoadScene("MainMenu", LoadMode::Additive); });
}

void SceneLoader::OnSceneLoaded(Scene& scene) {
    // Other scenes raise the same event, so loads without "MainMenu" in the name are ignored.
    if (scene.Name().find("MainMenu") == std::string::npos) return;
    GetEngine().Scenes().SetActiveScene(scene);
    mMenuLoaded = true;
    if (progressBar) progressBar->SetFillAmount(1.0f);
    if (screen) screen->SetActive(false);
    Log::Info("Scene '", scene.Name(), "' is active; unloading the boot scene in 2 s");
    Invoke("delayedUnload", 2.0f, [this] { GetEngine().Scenes().UnloadSceneAsync("Preload"); });
}

void SceneLoader::Update() {
    mElapsed += GetEngine().GetTime().DeltaTime();
    if (progressBar && !mMenuLoaded) progressBar->SetFillAmount(Progress());
}

float SceneLoader::Progress() const {
    if (mMenuLoaded) return 1.0f;
    // The last tenth is kept for the load itself: 0.5 s of the 1 s wait shows 0.45, and a slow
    // load holds at 0.9.
    return 0.9f * std::min(mElapsed / kMenuDelay, 1.0f);
}

} // namespace vornask
