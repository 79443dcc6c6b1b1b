/*
 * Names the target scene first, then shows the loading screen, if any.
 */
#include "content/flow/SceneSwitcher.h"

#include "flow/LoadScene.h"

namespace vornask {

void SceneSwitcher::Go() {
    LoadScene::SceneName = target;
    if (LoadingScreen) LoadingScreen->SetActive(true);
}

} // namespace vornask
