#pragma once
// StreetPeople: where a city's pedestrians stand and stroll. Each zone's group gets its
// share of the track's pedestrians, on the pavements of the stretch from its zone to the
// next zone (the stretch the player drives after entering it), either side of the road,
// clear of the junctions' gaps and of anything already standing there (street lights).
// About half stroll up and down a few metres of pavement; the others stand facing the
// road. Seeded by the track's traffic seed. Tracks without pavements get none.
#include <random>

#include "content/tracks/TrackWorkshop.h"

namespace vornask {

class StreetPeople {
public:
    explicit StreetPeople(TrackWorkshop& shop) : mShop(shop) {}
    void Place(TrackPlan& plan);

private:
    // One pedestrian on the stretch [from, to) (metres along the lap, `to` may pass the
    // lap's length); false when no free place was found.
    bool PlaceOne(TrackPlan& plan, float from, float to, std::size_t group, std::mt19937& rng);
    bool OnPavement(float distance, int side) const;

    TrackWorkshop& mShop;
};

} // namespace vornask
