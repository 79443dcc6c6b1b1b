#pragma once
// TrafficPlanner: where a drive's traffic cars start and what each one is. The cars are
// shared out over the lanes by length, spread along each lane with a seeded jitter and
// at least kMinGap metres apart, clear of the lanes' ends; the models are drawn with
// seeded weights (the long ones only on lanes long enough for them), each model's paints
// taken in turn, and every car gets its own cruising speed around the track's. The same
// track gives the same traffic every time.
#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "content/tracks/TrafficLanes.h"
#include "content/traffic/TrafficDesign.h"

namespace vornask {

struct TrafficCarPlan {
    std::size_t lane = 0;
    float along = 0.0f;       // metres from the lane's start
    glm::vec3 position{0.0f}; // on the road
    std::size_t model = 0;    // index in the design table
    std::size_t paint = 0;
    float speed = 0.0f;       // m/s
};

class TrafficPlanner {
public:
    static constexpr float kMinGap = 16.0f;       // metres between neighbours' centres
    static constexpr float kClearOfStart = 8.0f;  // metres a car starts from its lane's start
    static constexpr float kClearOfEnd = 24.0f;   // and from its end
    static constexpr float kLongModelLane = 80.0f; // metres: shorter lanes get no bus or lorry

    // As many of `traffic.cars` as the lanes hold.
    static std::vector<TrafficCarPlan> Place(const std::vector<TrafficLane>& lanes, const TrackTraffic& traffic,
                                             const std::vector<TrafficDesign>& designs);
};

} // namespace vornask
