/*
 * Ticks the toast, then polls the gallery picker, skipping whichever is null.
 */
#include "platform/services/ServicePollSystem.h"

#include "platform/services/GalleryPicker.h"
#include "platform/services/ScreenToast.h"

namespace vornask {

void ServicePollSystem::OnPoll(Engine&) {
    if (mToast) mToast->Tick();
    if (mGallery) mGallery->Poll();
}

} // namespace vornask
