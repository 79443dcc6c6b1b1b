/*
 * Each way out shows the controller's loading canvas and leaves the target's name in the static
 * LoadScene::SceneName. ToGarage sets its preference first and then goes the way of ToMainMenu,
 * since both lead to the same scene.
 */
#include "drive/DriveExit.h"

#include "drive/DriveUtil.h"
#include "drive/MiniGameController.h"
#include "flow/LoadScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefStore.h"

namespace vornask {

void DriveExit::ShowLoadingScreen(MiniGameController& owner, const std::string& target) {
    DriveUtil::SetActive(owner.LoadingCanvasObject, true);
    LoadScene::SceneName = target;
}

void DriveExit::ToMainMenu(MiniGameController& owner) {
    DriveUtil::SetActive(owner.LoadingCanvasObject, true);
    owner.GetEngine().GetTime().SetTimeScale(1.0f);
    LoadScene::SceneName = "Garage";
}

void DriveExit::ToGarage(MiniGameController& owner) {
    // Without a preference store this step is skipped and the garage scene is still named as the
    // target.
    if (PrefStore* plain = owner.GetEngine().GetServices().Get<PrefStore>()) plain->SetInt("goTogarage", 1);
    ToMainMenu(owner);
}

// The name also stays in the controller's field `Scene`.
void DriveExit::Restart(MiniGameController& owner) {
    const Scene* active = owner.GetEngine().Scenes().ActiveScene();
    const Scene* own = owner.GetGameObject().GetScene();
    // The active scene's name comes first, the controller's own scene is the fallback, and an
    // empty name is the last resort.
    owner.Scene = active ? active->Name() : own ? own->Name() : "";
    Log::Debug(owner.Scene);
    ShowLoadingScreen(owner, owner.Scene);
}

} // namespace vornask
