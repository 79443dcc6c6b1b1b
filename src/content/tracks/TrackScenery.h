#pragma once
// TrackScenery: what stands around a track's road, worked out into the workshop's batch
// and its solid mesh: the props (grandstands, the start gantry, towers, billboards), trees on a
// park's grass, and for a city the pavements, the side streets of its junctions with
// their crossings, street lights and rows of buildings along the blocks. Placement is
// seeded, so a track looks the same every time, and nothing stands on the road or on
// anything placed before it.
#include <random>

#include "content/tracks/TrackWorkshop.h"

namespace vornask {

class TrackScenery {
public:
    explicit TrackScenery(TrackWorkshop& shop) : mShop(shop) {}
    void Dress();

private:
    void Props();
    void Grandstand(const glm::vec3& at, const glm::quat& facing);
    void Gantry(float distance);
    void Tower(const glm::vec3& at, const glm::quat& facing);
    void Billboard(const glm::vec3& at, const glm::quat& facing);
    void Trees();
    void Junctions();
    void Junction(float distance, int side, const TrackJunction& junction);
    void Pavements();
    void StreetLights();
    void Buildings();
    bool BuildingFits(const Footprint& area, const glm::vec3& centre, const glm::quat& rotation, const glm::vec2& half) const;
    void Building(const glm::vec3& centre, const glm::quat& rotation, const glm::vec3& size, std::mt19937& rng);
    // Lies within `margin` metres of a junction's gap in the pavement on `side`.
    bool InJunction(float distance, int side, float margin) const;
    // The rotation that turns a piece's front (-Z) toward the road from `side`.
    glm::quat FacingRoad(float distance, int side) const;

    TrackWorkshop& mShop;
};

} // namespace vornask
