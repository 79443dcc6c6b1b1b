/*
 * Deactivates its own object before claiming the single instance slot.
 */
#include "rewards/GamecenterManager.h"

#include "platform/core/Singleton.h"

namespace vornask {

void GamecenterManager::Awake() {
    GetGameObject().SetActive(false);
    ClaimSingleton(_instance, *this);
}

} // namespace vornask
