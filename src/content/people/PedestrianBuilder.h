#pragma once
// PedestrianBuilder: a drive's pedestrians, from its plan, on the main thread: each is a
// copy of a pedestrian template (PedestrianTemplates) of a seeded size and colouring,
// "Ped n" in its zone's group (Zones/PedsHolder n), at its place, facing its way, with
// its stroll and its own pace. Only the group of the stretch the player starts on stays
// active: the zones switch the groups from there on.
#include <memory>
#include <vector>

#include "content/people/PedestrianMeshes.h"
#include "content/tracks/TrackPlan.h"

namespace vornask {

class GameObject;

class PedestrianBuilder {
public:
    // `groups`: each zone's pedestrian group, in the order of the track's zones.
    static void Build(const TrackPlan& plan, const std::vector<GameObject*>& groups,
                      const std::shared_ptr<const PedestrianMeshes::List>& meshes);
    // The zone whose stretch holds the lap share `lap` (the zone the player last entered
    // there); -1 without zones.
    static int ZoneAt(const TrackData& data, float lap);
};

} // namespace vornask
