#pragma once
// DrivePrepared: what a drive scene's Prepare step hands its Build step: the track's plan
// and the cars' meshes, or what went wrong.
#include <memory>
#include <string>

#include "content/cars/CarLineup.h"
#include "content/tracks/TrackPlan.h"

namespace vornask {

struct DrivePrepared {
    std::string scene;
    std::string error; // empty when the track was read and planned
    std::shared_ptr<const TrackPlan> track;
    std::shared_ptr<const CarLineup::MeshList> cars;
};

} // namespace vornask
