/*
 * The Image's own fillAmount holds the progress, so a bar that starts half full takes one second;
 * oneTime keeps later frames from activating the button again.
 */
#include "flow/MyLoading.h"

#include "platform/core/Engine.h"
#include "rewards/AdCalls.h"

namespace vornask {

void MyLoading::Update() {
    if (!loadingslider) return;
    loadingslider->SetFillAmount(loadingslider->fillAmount + 0.5f * GetEngine().GetTime().DeltaTime());
    if (loadingslider->fillAmount >= 1.0f && oneTime == 0) {
        if (ContinueButton) ContinueButton->SetActive(true);
        oneTime = 1;
    }
}

void MyLoading::OnClilckCOntinue() {
    if (AdCalls* ads = AdCalls::instance->Get()) ads->Admob_VideoNet();
}

} // namespace vornask
