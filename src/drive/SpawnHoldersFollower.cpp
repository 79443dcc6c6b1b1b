/*
 * Reads the player car from the ScoreManager instance each frame and stays put while either is
 * missing.
 */
#include "drive/SpawnHoldersFollower.h"

#include "drive/ScoreManager.h"

namespace vornask {

void SpawnHoldersFollower::Update() {
    ScoreManager* scorer = ScoreManager::instance->Get();
    GameObject* car = scorer ? scorer->PlayerCar.Get() : nullptr;
    if (!car) return;
    assignedPos = glm::vec3(0.0f, 0.0f, car->GetTransform().Position().z);
    GetTransform().SetPosition(assignedPos);
}

} // namespace vornask
