/*
 * Sends a traffic car that enters the trigger back to the lane's start and counts it, provided
 * that start still exists.
 */
#include "content/traffic/LaneEnd.h"

#include "drive/DriveUtil.h"

namespace vornask {

void LaneEnd::OnTriggerEnter(Collider& other) {
    GameObject& car = DriveUtil::EnteringObject(other);
    GameObject* start = laneStart.Get();
    if (!start || !car.CompareTag("Traffic")) return;
    car.SetActive(false);
    car.GetTransform().SetPosition(start->GetTransform().Position());
    car.SetActive(true);
    ++recycled;
}

} // namespace vornask
