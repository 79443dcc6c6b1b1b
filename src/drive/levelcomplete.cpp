/*
 * Passes the player's entry on to the scorer only while checkpoint has canfinish set; without a
 * tracker or scorer nothing is completed.
 */
#include "drive/levelcomplete.h"

#include "drive/DriveUtil.h"
#include "drive/ScoreManager.h"
#include "drive/checkpoint.h"

namespace vornask {

void levelcomplete::OnTriggerEnter(Collider& other) {
    if (!DriveUtil::IsPlayer(other)) return;
    checkpoint* tracker = checkpoint::instance->Get();
    if (!tracker || !tracker->canfinish) return;
    if (ScoreManager* scorer = ScoreManager::instance->Get()) scorer->complete();
}

} // namespace vornask
