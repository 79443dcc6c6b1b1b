/*
 * Swaps the two bodies by switching one off before the other on, so they do not overlap in
 * between.
 */
#include "drive/CarBodiesHolder.h"

#include "drive/DriveUtil.h"

namespace vornask {

void CarBodiesHolder::SwitchFromNormalToDamaged() {
    DriveUtil::SetActive(NormalBody, false);
    DriveUtil::SetActive(DamagedBody, true);
}

void CarBodiesHolder::SwitchFromDamagedToNormal() {
    DriveUtil::SetActive(DamagedBody, false);
    DriveUtil::SetActive(NormalBody, true);
}

} // namespace vornask
