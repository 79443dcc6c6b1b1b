#pragma once
// SpawningManager: the traffic car pool, one for the run (it survives scene loads).
// Parked cars wait inactive under `Pool`; a spawn takes one out to a spawn point, never
// the most recently parked one while two or more wait.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"

namespace vornask {

class SpawningManager : public Component {
    VORNASK_COMPONENT(SpawningManager, Cars, Pool)
public:
    static inline RunStatic<Ref<SpawningManager>> instance;

    std::vector<Ref<GameObject>> Cars; // cars waiting in the pool
    Ref<GameObject> Pool;              // their parent and parking place

    void Awake() override;

    void ReturnMeToPool(GameObject* _referencedObject);
    void SpawnFromPool(GameObject& _position);
};

} // namespace vornask
