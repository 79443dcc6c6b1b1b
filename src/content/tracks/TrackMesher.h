#pragma once
// TrackMesher: works a track's plan out from its data, off the main thread: the ground,
// the road with its markings, kerbs, run-off and barriers (drawn and solid), the cones,
// the service roads, the scenery (TrackScenery), the poses of everything along the route
// and the traffic lanes (TrafficLanes) with the zones' spawn points moved onto them.
#include <string>
#include <vector>

#include "content/tracks/TrackPlan.h"
#include "content/tracks/TrackWorkshop.h"

namespace vornask {

class TrackMesher {
public:
    // Throws TrackError (naming `source`) when the layout does not work.
    static TrackPlan Plan(const TrackData& data, const std::string& source);

private:
    explicit TrackMesher(TrackWorkshop& shop) : mShop(shop) {}

    void Ground(TrackPlan& plan);
    void GroundTile(const glm::vec3& centre, float half);
    float Covered(const glm::vec3& point, float reach) const;
    void Road();
    void Markings();
    void StartLine(float distance);
    void Kerbs();
    void RunOffs();
    void Barriers();
    void Barrier(const TrackSpan& span);
    void Cones(TrackPlan& plan);
    void ServiceRoads();
    void Route(TrackPlan& plan) const;
    void Lanes(TrackPlan& plan, const std::string& source) const;
    TrackVolume Volume(float distance, const glm::vec3& size) const;
    // The centre line moved sideways, as a closed loop of points.
    std::vector<glm::vec3> Loop(float offset, float height) const;
    // Metres along the road of a span's ends (`to` past the start when it wraps).
    std::pair<float, float> Ends(float from, float to) const;

    TrackWorkshop& mShop;
    std::vector<glm::vec3> mJunctions; // where each junction meets the centre line
};

} // namespace vornask
