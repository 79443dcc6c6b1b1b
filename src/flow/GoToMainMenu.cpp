/*
 * Start launches two sequences that wait three seconds side by side: hello() then requests the
 * Garage scene, and delay() shows Ads.
 */
#include "flow/GoToMainMenu.h"

#include "flow/LoadScene.h"
#include "platform/core/Engine.h"

namespace vornask {

void GoToMainMenu::Start() {
    LoadMainMEnu();
    StartSequence("delay", delay());
}

void GoToMainMenu::LoadMainMEnu() {
    if (LoadingScreen) LoadingScreen->SetActive(true);
    // The loading screen's LoadScene component takes its target from this shared name.
    LoadScene::SceneName = "Garage";
    StartSequence("hello", hello());
}

Sequence GoToMainMenu::hello() {
    co_await WaitSeconds{3.0f};
    GetEngine().Scenes().LoadSceneAsync("Garage", LoadMode::Single);
}

Sequence GoToMainMenu::delay() {
    co_await WaitSeconds{3.0f};
    if (Ads) Ads->SetActive(true);
}

} // namespace vornask
