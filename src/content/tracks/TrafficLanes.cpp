#include "content/tracks/TrafficLanes.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace vornask {
namespace {

constexpr float kSample = 1.0f;           // metres between the samples that find stretches along Z
constexpr float kStreetMouth = 7.0f;      // metres into a side street where its lane starts
constexpr float kStreetEnd = 8.0f;        // metres short of a side street's far end where its lane ends
constexpr glm::vec3 kEast{1.0f, 0.0f, 0.0f}; // +X: the side of a road its lane keeps to

// +1 where the line runs toward +Z, -1 toward -Z, 0 elsewhere.
int Heading(const glm::vec3& tangent) {
    const float along = std::cos(glm::radians(TrafficLanes::kMaxSlant));
    return tangent.z >= along ? 1 : tangent.z <= -along ? -1 : 0;
}

// How far a lane keeps from the middle of a road of half width `half`, toward +X.
float Shift(float half, float inset) { return std::max(0.0f, half - inset); }

TrafficLane Between(const glm::vec3& a, const glm::vec3& b, TrafficLane::Kind kind) {
    TrafficLane lane;
    lane.kind = kind;
    lane.start = a.z <= b.z ? a : b;
    lane.end = a.z <= b.z ? b : a;
    lane.width = TrafficLanes::kLaneWidth;
    return lane;
}

} // namespace

float TrafficLane::Length() const { return glm::distance(start, end); }

glm::vec3 TrafficLane::Direction() const {
    float length = Length();
    return length > 1e-5f ? (end - start) / length : glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::vec3 TrafficLane::At(float along) const { return start + Direction() * std::clamp(along, 0.0f, Length()); }

std::vector<TrafficLane> TrafficLanes::AlongZ(const TrackLine& line, float from, float to, float offset, float shift,
                                             float margin, TrafficLane::Kind kind) {
    const DrivePath& path = line.Path();
    const float length = path.Length();
    if (to < from) to += length;
    const bool wholeLoop = path.Closed() && to - from >= length - 1e-3f;
    if (wholeLoop) to = from + length;
    struct Sample {
        float distance; // metres, rising (past the loop's length when it wraps)
        int heading;
    };
    std::vector<Sample> samples;
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / kSample)));
    for (int k = 0; k <= steps; ++k) {
        float d = from + (to - from) * static_cast<float>(k) / static_cast<float>(steps);
        samples.push_back({d, Heading(line.Tangent(path.Wrap(d)))});
    }
    if (wholeLoop) {
        // Start where the loop does not run along Z, so that no stretch is cut in two by
        // the loop's start.
        samples.pop_back(); // the same place as the first
        auto flat = std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.heading == 0; });
        if (flat == samples.end()) return {};
        for (auto it = samples.begin(); it != flat; ++it) it->distance += length;
        std::rotate(samples.begin(), flat, samples.end());
    }
    samples.push_back({samples.back().distance, 0}); // closes a run that reaches the end

    std::vector<TrafficLane> lanes;
    std::size_t runStart = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const int heading = samples[i - 1].heading;
        if (samples[i].heading == heading) continue;
        if (heading != 0) {
            const float a = samples[runStart].distance + margin, b = samples[i - 1].distance - margin;
            if (b - a >= kMinLength) {
                // The lane's middle: `offset` right of the line, then `shift` toward +X
                // (right of a stretch toward +Z, left of one toward -Z).
                const float side = offset + static_cast<float>(heading) * shift;
                lanes.push_back(Between(line.Point(path.Wrap(a), side, 0.0f), line.Point(path.Wrap(b), side, 0.0f), kind));
            }
        }
        runStart = i;
    }
    return lanes;
}

std::vector<TrafficLane> TrafficLanes::Derive(const TrackData& data, const TrackLine& line) {
    const float half = 0.5f * data.roadWidth;
    const float inset = data.traffic.laneInset;
    std::vector<TrafficLane> lanes;
    // A park's circuit is closed to traffic: its traffic keeps to the service roads.
    if (data.style == "city") lanes = AlongZ(line, 0.0f, line.Length(), 0.0f, Shift(half, inset), kCornerMargin, TrafficLane::Kind::Route);
    const float cosSlant = std::cos(glm::radians(kMaxSlant));
    for (const TrackJunction& junction : data.style == "city" ? data.junctions : std::vector<TrackJunction>{}) {
        const float d = line.Distance(junction.lap);
        for (int side : {1, -1}) {
            if (junction.side != 0 && junction.side != side) continue;
            const glm::vec3 out = line.Right(d) * static_cast<float>(side);
            if (out.z < cosSlant || junction.length < kStreetMouth + kStreetEnd + kMinStreetLength) continue;
            const glm::vec3 mouth = line.Point(d, static_cast<float>(side) * half, 0.0f);
            const glm::vec3 across = kEast * Shift(0.5f * junction.width, inset);
            lanes.push_back(Between(mouth + out * kStreetMouth + across, mouth + out * (junction.length - kStreetEnd) + across,
                                    TrafficLane::Kind::SideStreet));
        }
    }
    for (const TrackServiceRoad& road : data.traffic.serviceRoads) {
        auto along = AlongZ(line, line.Distance(road.from), line.Distance(road.to), road.offset, Shift(0.5f * road.width, inset),
                            0.5f * road.width + 2.0f, TrafficLane::Kind::ServiceRoad);
        lanes.insert(lanes.end(), along.begin(), along.end());
    }
    return lanes;
}

MeshData TrafficLanes::Strips(const std::vector<TrafficLane>& lanes) {
    MeshData strips;
    for (const TrafficLane& lane : lanes) {
        const glm::vec3 d = lane.Direction();
        const glm::vec3 right = glm::vec3(d.z, 0.0f, -d.x) * (0.5f * lane.width);
        const auto base = static_cast<std::uint32_t>(strips.vertices.size());
        for (const glm::vec3& p : {lane.start - right, lane.end - right, lane.end + right, lane.start + right})
            strips.vertices.push_back({p, glm::vec3(0.0f, 1.0f, 0.0f), glm::vec2(0.0f)});
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) strips.indices.push_back(base + i);
    }
    return strips;
}

std::optional<LaneSpot> TrafficLanes::Nearest(const std::vector<TrafficLane>& lanes, const glm::vec3& point, float fromStart,
                                              float fromEnd) {
    std::optional<LaneSpot> best;
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        const TrafficLane& lane = lanes[i];
        const float length = lane.Length();
        if (length < fromStart + fromEnd) continue;
        const glm::vec3 d = lane.Direction();
        const glm::vec2 flat(point.x - lane.start.x, point.z - lane.start.z);
        const float along = std::clamp(flat.x * d.x + flat.y * d.z, fromStart, length - fromEnd);
        const glm::vec3 at = lane.At(along);
        const float distance = glm::distance(glm::vec2(at.x, at.z), glm::vec2(point.x, point.z));
        if (!best || distance < best->distance) best = LaneSpot{i, along, at, distance};
    }
    return best;
}

} // namespace vornask
