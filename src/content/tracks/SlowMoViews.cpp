/*
 * Every entry by the player sets the viewpoints of all volumes found, so whatever the last entered
 * volume left active needs no clean-up.
 */
#include "content/tracks/SlowMoViews.h"

#include "drive/DriveUtil.h"
#include "platform/core/Engine.h"

namespace vornask {

void SlowMoViews::OnTriggerEnter(Collider& other) {
    if (!DriveUtil::IsPlayer(other)) return;
    for (SlowMoViews* volume : GetEngine().FindObjectsOfType<SlowMoViews>())
        for (const Ref<GameObject>& view : volume->views) DriveUtil::SetActive(view, volume == this);
}

} // namespace vornask
