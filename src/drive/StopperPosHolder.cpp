/*
 * Funnels both directions into one routine, which draws a point and passes it to the shared
 * traffic pool.
 */
#include "drive/StopperPosHolder.h"

#include "drive/SpawningManager.h"
#include "platform/core/Engine.h"

namespace vornask {

void StopperPosHolder::InitRSpawn() { SpawnAtOneOf(RDirection); }

void StopperPosHolder::InitOSpawn() { SpawnAtOneOf(ODirection); }

void StopperPosHolder::SpawnAtOneOf(const std::vector<Ref<GameObject>>& points) {
    // An empty list must stop here, since the draw below needs at least one index to choose from.
    if (!CanSpawn || points.empty()) return;
    GameObject* point = points[static_cast<std::size_t>(GetEngine().RandomRange(0, static_cast<int>(points.size())))].Get();
    SpawningManager* pool = SpawningManager::instance->Get();
    if (point && pool) pool->SpawnFromPool(*point);
}

} // namespace vornask
