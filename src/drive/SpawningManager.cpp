/*
 * Recycles traffic cars between the road and a parking place. ReturnMeToPool appends to Cars and
 * SpawnFromPool removes from it, so the list's order is the order of parking.
 */
#include "drive/SpawningManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"

namespace vornask {

void SpawningManager::Awake() {
    // Only the instance that wins the claim is kept across scene loads.
    if (ClaimSingleton(instance, *this)) GetEngine().MarkPersistent(GetGameObject());
}

void SpawningManager::ReturnMeToPool(GameObject* _referencedObject) {
    Log::Debug("ReturnMeToPool");
    GameObject* pool = Pool.Get();
    if (!_referencedObject || !pool) return;
    Transform& car = _referencedObject->GetTransform();
    car.SetPositionAndRotation(pool->GetTransform().Position(), pool->GetTransform().Rotation());
    car.SetParent(pool);
    Cars.emplace_back(_referencedObject);
    _referencedObject->SetActive(false);
}

void SpawningManager::SpawnFromPool(GameObject& _position) {
    // References to destroyed cars go first, so the emptiness check counts real cars and the pick
    // below can be dereferenced.
    std::erase_if(Cars, [](const Ref<GameObject>& car) { return !car; });
    GameObject* pool = Pool.Get();
    if (!pool || pool->ChildCount() == 0 || Cars.empty()) return;
    // From 0 up to but not including the last: the car parked last stays parked.
    int last = static_cast<int>(Cars.size()) - 1;
    // With four cars waiting the pick is 0, 1 or 2; a lone car is taken without a draw.
    int pick = last == 0 ? 0 : GetEngine().RandomRange(0, last);
    GameObject& car = *Cars[static_cast<std::size_t>(pick)];
    Cars.erase(Cars.begin() + pick);
    Transform& pose = car.GetTransform();
    pose.SetParent(nullptr);
    pose.SetPosition(_position.GetTransform().Position());
    pose.SetRotation(_position.GetTransform().LocalRotation());
    car.SetActive(true);
}

} // namespace vornask
