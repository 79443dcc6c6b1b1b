#include "drive/Detector.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "drive/DriveUtil.h"
#include "platform/core/Engine.h"

namespace vornask {
namespace {

constexpr float kRecycleDistance = 100.0f; // units; cars farther than this are moved

} // namespace

void Detector::OnTriggerEnter(Collider& other) {
    if (!DriveUtil::IsPlayer(other)) return;
    GameObject& player = DriveUtil::EnteringObject(other);
    Player = &player;
    RecycleTraffic(player);
    ReturnUsedSpawnPoints();
    SwitchPedestrians();
}

void Detector::RecycleTraffic(const GameObject& player) {
    // Spawn points destroyed since the scene was built are dropped.
    std::erase_if(Spawners, [](const Ref<GameObject>& point) { return !point; });
    const glm::vec3 at = player.GetTransform().Position();
    for (GameObject* traffic : GetEngine().FindAllWithTag("Traffic")) {
        if (Spawners.empty()) break;
        if (glm::distance(traffic->GetTransform().Position(), at) > kRecycleDistance) MoveToSpawnPoint(*traffic);
    }
}

// Off and on again, so that the car's navigation agent takes up the new place afresh.
void Detector::MoveToSpawnPoint(GameObject& traffic) {
    int pick = GetEngine().RandomRange(0, static_cast<int>(Spawners.size()));
    Ref<GameObject> point = Spawners[static_cast<std::size_t>(pick)];
    traffic.SetActive(false);
    traffic.GetTransform().SetPosition(point->GetTransform().Position());
    SpawnersBuffer.push_back(point);
    Spawners.erase(Spawners.begin() + pick);
    traffic.SetActive(true);
}

// Spawners ∪ SpawnersBuffer, first occurrences kept: unused points first, then the used
// ones in the order of their first use.
void Detector::ReturnUsedSpawnPoints() {
    std::vector<Ref<GameObject>> merged;
    for (const auto* list : {&Spawners, &SpawnersBuffer})
        for (const Ref<GameObject>& point : *list)
            if (point && std::find(merged.begin(), merged.end(), point) == merged.end()) merged.push_back(point);
    Spawners = std::move(merged);
}

void Detector::SwitchPedestrians() {
    for (GameObject* group : GetEngine().FindAllWithTag("PedsHolder")) group->SetActive(false);
    DriveUtil::SetActive(CurrentPedsHolder, true);
}

} // namespace vornask
