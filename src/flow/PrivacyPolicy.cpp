/*
 * Runs the consent panel: the continue button and an acceptance stored earlier both go through
 * OnClickContinueButton, so both leave the same state behind.
 */
#include "flow/PrivacyPolicy.h"

#include "platform/ads/AdMetadata.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/Application.h"
#include "platform/services/LinkOpener.h"

namespace vornask {

void PrivacyPolicy::Start() {
    PrefStore* prefs = GetEngine().GetServices().Get<PrefStore>();
    // Any stored value but exactly 1 leaves the panel up. Taking the button's path sends the
    // consent flag to the ad network again on each start, not just on the first acceptance.
    if (prefs && prefs->GetInt("PolicyAgreed") == 1) OnClickContinueButton();
}

void PrivacyPolicy::OnClickContinueButton() {
    if (Game) Game->SetActive(true);
    if (AdMetadata* network = GetEngine().GetServices().Get<AdMetadata>()) network->Set("gdpr", "consent", "true");
    if (PrefStore* prefs = GetEngine().GetServices().Get<PrefStore>()) prefs->SetInt("PolicyAgreed", 1);
    GetGameObject().SetActive(false);
}

void PrivacyPolicy::OnClickQuitButton() {
    if (Application* app = GetEngine().GetServices().Get<Application>()) app->Quit();
}

void PrivacyPolicy::OnClickPrivayButton() {
    if (LinkOpener* links = GetEngine().GetServices().Get<LinkOpener>()) links->Open(policyLink);
    else Log::Warning("No link opener in this run");
}

} // namespace vornask
