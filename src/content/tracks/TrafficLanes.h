#pragma once
// TrafficLanes: where a track's traffic drives. Traffic always heads for world +Z, so a
// lane is a straight strip of road that runs along Z (within kMaxSlant degrees) and is
// driven one way, toward +Z, on the +X half of its road (right-hand traffic: a stretch
// the player drives toward -Z carries oncoming traffic on the player's left). Lanes come
// from three places:
//   - a city's route: its stretches that run along Z, trimmed clear of the corners (a
//     park's circuit is closed to traffic);
//   - a city's side streets that leave the circuit toward +Z, from a few metres inside
//     their mouth to short of their far end;
//   - service roads (a park's), where they run along Z.
// A lane's start is its -Z end, its end the +Z one: a car reaching the end goes back to
// the start. Pure geometry on the track's data and centre line, safe on worker threads.
#include <cstddef>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "content/tracks/TrackData.h"
#include "content/tracks/TrackLine.h"
#include "platform/render/MeshData.h"

namespace vornask {

struct TrafficLane {
    enum class Kind { Route, SideStreet, ServiceRoad };
    Kind kind = Kind::Route;
    glm::vec3 start{0.0f}; // metres, on the road's surface: the lane's -Z end
    glm::vec3 end{0.0f};   // its +Z end
    float width = 3.4f;    // metres

    float Length() const;                  // metres
    glm::vec3 Direction() const;           // unit, from start to end (about +Z)
    glm::vec3 At(float along) const;       // `along` metres from the start
};

// A place on a lane.
struct LaneSpot {
    std::size_t lane = 0;
    float along = 0.0f;          // metres from the lane's start
    glm::vec3 position{0.0f};
    float distance = 0.0f;       // metres on the ground from the point asked about
};

class TrafficLanes {
public:
    static constexpr float kMaxSlant = 4.0f;     // degrees from Z a lane may run
    static constexpr float kLaneWidth = 3.4f;    // metres
    static constexpr float kCornerMargin = 12.0f; // metres between a route lane and a corner
    static constexpr float kMinLength = 40.0f;   // metres: shorter stretches carry no lane
    static constexpr float kMinStreetLength = 30.0f; // metres: nor shorter side streets

    // Every lane of a track: the route's (in the order found round the loop), then the
    // side streets' (in the order of the junctions), then the service roads'.
    static std::vector<TrafficLane> Derive(const TrackData& data, const TrackLine& line);
    // The lanes along Z of a stretch of `line` from `from` to `to` metres (wrapping past
    // the start), their middle `offset` metres right of the line moved `shift` metres
    // toward +X. Each end is trimmed by `margin`.
    static std::vector<TrafficLane> AlongZ(const TrackLine& line, float from, float to, float offset, float shift,
                                           float margin, TrafficLane::Kind kind);

    // The lanes as flat strips (two triangles each, facing up): what the navigation mesh
    // is built from.
    static MeshData Strips(const std::vector<TrafficLane>& lanes);

    // The point of any lane nearest to `point` (on the ground) that lies at least
    // `fromStart` metres from its lane's start and `fromEnd` from its end; none when no
    // lane is that long.
    static std::optional<LaneSpot> Nearest(const std::vector<TrafficLane>& lanes, const glm::vec3& point,
                                           float fromStart, float fromEnd);
};

} // namespace vornask
