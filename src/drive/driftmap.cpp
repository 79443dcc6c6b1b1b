/*
 * Forwards the player's entry to the current checkpoint, which judges the order; without a tracker
 * no gate is counted.
 */
#include "drive/driftmap.h"

#include "drive/DriveUtil.h"
#include "drive/checkpoint.h"
#include "platform/core/Log.h"

namespace vornask {

void driftmap::OnTriggerEnter(Collider& other) {
    if (!DriveUtil::IsPlayer(other)) return;
    Log::Debug("hereee");
    if (checkpoint* tracker = checkpoint::instance->Get()) tracker->collidedwith(GetGameObject().Name());
}

} // namespace vornask
