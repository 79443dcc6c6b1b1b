/*
 * Start runs a sequence that polls the background load once a frame, while ContinueLoadScene,
 * called from outside it, releases the activation. The two share asyncLoad and the static
 * SceneName, which must be set before Start.
 */
#include "flow/LoadScene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "rewards/AdCalls.h"

namespace vornask {

bool LoadScene::IsDriveScene(const std::string& name) {
    return name == "MainGameScene" || name == "MainGameSceneCity" || name == "MainGameSceneCityBig";
}

void LoadScene::Start() { StartSequence("LoadYourAsyncScene", LoadYourAsyncScene()); }

Sequence LoadScene::LoadYourAsyncScene() {
    asyncLoad = GetEngine().Scenes().LoadSceneAsync(*SceneName, LoadMode::Single);
    asyncLoad->SetAllowSceneActivation(false);
    Log::Info("Loading scene '", *SceneName, "'");
    while (!asyncLoad->IsDone()) {
        float progress = asyncLoad->Progress();
        // Progress up to 0.9 is stretched over the whole bar, so 0.45 fills half of it.
        if (loadingslider) loadingslider->SetFillAmount(std::clamp(progress / 0.9f, 0.0f, 1.0f));
        if (progress >= 0.9f) {
            if (Loadingtext) Loadingtext->SetActive(false);
            if (ContinueButton) ContinueButton->SetActive(true);
        }
        co_await NextFrame{};
    }
    if (asyncLoad->Failed()) Log::Error("Loading scene '", asyncLoad->SceneName(), "' failed");
}

void LoadScene::ContinueLoadScene() {
    if (AdCalls* ads = AdCalls::instance->Get(); ads && !IsDriveScene(*SceneName)) ads->Admob_VideoNet();
    // A pause or slow motion left by the previous scene must not carry over into the next.
    GetEngine().GetTime().SetTimeScale(1.0f);
    // asyncLoad is null until the sequence has begun.
    if (asyncLoad) asyncLoad->SetAllowSceneActivation(true);
}

} // namespace vornask
