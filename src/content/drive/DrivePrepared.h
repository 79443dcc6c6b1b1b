#pragma once
// DrivePrepared: what a drive scene's Prepare step hands its Build step: the track's plan,
// the meshes of the cars, the traffic and the pedestrians, or what went wrong.
#include <memory>
#include <string>

#include "content/cars/CarLineup.h"
#include "content/people/PedestrianMeshes.h"
#include "content/tracks/TrackPlan.h"
#include "content/traffic/TrafficMeshes.h"
#include "platform/nav/NavMeshData.h"

namespace vornask {

struct DrivePrepared {
    std::string scene;
    std::string error; // empty when the track was read and planned
    std::shared_ptr<const TrackPlan> track;
    std::shared_ptr<const CarLineup::MeshList> cars;
    std::shared_ptr<const TrafficMeshes::List> traffic;
    std::shared_ptr<const PedestrianMeshes::List> people;
    std::shared_ptr<const NavMeshData> navMesh; // the traffic lanes'; null without traffic
};

} // namespace vornask
