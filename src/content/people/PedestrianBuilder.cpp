/*
 * Turns each spot of the plan into a template copy under its zone's group, then gives the copy's
 * motion its stroll ends, pace and cycle offset. Once the copies exist, the groups are switched so
 * that only the one ZoneAt finds for the spawn stays active.
 */
#include "content/people/PedestrianBuilder.h"

#include <random>

#include "content/people/PedestrianMotion.h"
#include "content/people/PedestrianTemplates.h"
#include "platform/core/Engine.h"

namespace vornask {

int PedestrianBuilder::ZoneAt(const TrackData& data, float lap) {
    int best = -1, last = -1;
    for (std::size_t i = 0; i < data.zones.size(); ++i) {
        const float at = data.zones[i].place.lap;
        if (at <= lap && (best < 0 || at > data.zones[static_cast<std::size_t>(best)].place.lap)) best = static_cast<int>(i);
        if (last < 0 || at > data.zones[static_cast<std::size_t>(last)].place.lap) last = static_cast<int>(i);
    }
    return best >= 0 ? best : last; // before the first zone: the last zone's stretch, round the start
}

void PedestrianBuilder::Build(const TrackPlan& plan, const std::vector<GameObject*>& groups,
                              const std::shared_ptr<const PedestrianMeshes::List>& meshes) {
    // An empty mesh list must stop here, because size() - 1 below would wrap to a huge bound.
    if (!meshes || meshes->empty() || groups.empty()) return;
    // One generator feeds every choice, so an added or removed draw changes the pedestrians after
    // it.
    std::mt19937 rng(plan.data.traffic.seed * 31u + 5u);
    std::uniform_int_distribution<std::size_t> size(0, meshes->size() - 1), look(0, PedestrianDesign::Looks().size() - 1);
    std::uniform_real_distribution<float> pace(1.1f, 1.5f), offset(0.0f, 10.0f);
    std::vector<int> numbers(groups.size(), 0);
    for (const PedestrianSpot& spot : plan.pedestrians) {
        if (spot.group >= groups.size() || !groups[spot.group]) continue;
        GameObject& group = *groups[spot.group];
        const GameObject& from = PedestrianTemplates::Get(group.GetEngine(), meshes, size(rng), look(rng));
        GameObject& ped = group.GetEngine().Instantiate(from, spot.position, glm::angleAxis(glm::radians(spot.yaw), glm::vec3(0, 1, 0)), &group);
        ped.SetName("Ped " + std::to_string(++numbers[spot.group]));
        if (auto* motion = ped.GetComponentInChildren<PedestrianMotion>(true)) {
            motion->strollFrom = spot.position;
            motion->strollTo = spot.strollTo;
            motion->walkSpeed = pace(rng);
            motion->cycleOffset = offset(rng);
        }
    }
    const int start = ZoneAt(plan.data, plan.data.spawn.lap);
    // Without zones start is -1, and every group is switched off.
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i]) groups[i]->SetActive(static_cast<int>(i) == start);
}

} // namespace vornask
