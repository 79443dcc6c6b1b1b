/*
 * Shares a city track's pedestrians over its zones in lap order, then draws random spots on each
 * zone's stretch until one passes the junction and free-room tests. One generator runs through all
 * the draws, so adding or reordering a draw moves the people placed after it. Each accepted spot
 * claims its footprint in the workshop's taken list, so whatever must keep its room has to be in
 * that list before Place runs.
 */
#include "content/tracks/StreetPeople.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/geometric.hpp>

namespace vornask {
namespace {

constexpr float kStrollShare = 0.45f; // of the pedestrians walk up and down
constexpr int kAttempts = 40;         // places tried for each pedestrian
constexpr float kHalfStep = 0.45f;    // metres: the room a standing person takes, each way

float Uniform(std::mt19937& rng, float from, float to) { return std::uniform_real_distribution<float>(from, to)(rng); }

float Degrees(const glm::vec3& direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

} // namespace

void StreetPeople::Place(TrackPlan& plan) {
    const TrackData& data = mShop.data;
    // The empty-zones test also keeps the divisions by the number of groups below from dividing by
    // zero.
    if (data.traffic.pedestrians <= 0 || data.zones.empty() || data.style != "city" || data.sidewalk <= 0.0f) return;
    // Zones in the order the player meets them.
    std::vector<std::size_t> order(data.zones.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return data.zones[a].place.lap < data.zones[b].place.lap; });
    std::mt19937 rng(data.traffic.seed * 7919u + 17u);
    const float length = mShop.line.Length();
    const int groups = static_cast<int>(order.size());
    for (int k = 0; k < groups; ++k) {
        const std::size_t zone = order[static_cast<std::size_t>(k)];
        const float from = mShop.line.Distance(data.zones[zone].place.lap);
        float to = mShop.line.Distance(data.zones[order[static_cast<std::size_t>((k + 1) % groups)]].place.lap);
        // The last stretch runs over the start: on a 1000 m lap, 900 to 100 becomes 900 to 1100. A
        // single zone has to == from and gets the whole lap.
        if (to <= from) to += length;
        // The first groups take the remainder: 10 pedestrians over 3 zones make 4, 3 and 3.
        const int count = data.traffic.pedestrians / groups + (k < data.traffic.pedestrians % groups ? 1 : 0);
        for (int i = 0; i < count; ++i) PlaceOne(plan, from, to, zone, rng);
    }
}

bool StreetPeople::OnPavement(float distance, int side) const {
    const DrivePath& path = mShop.line.Path();
    const float margin = mShop.data.sidewalk + 1.5f;
    for (const TrackJunction& j : mShop.data.junctions) {
        if (j.side != 0 && j.side != side) continue;
        // The shorter way round the loop: on a 1000 m lap, 10 against 990 wraps -480 to 520, and
        // 520 - 500 is a gap of 20 m.
        float gap = std::abs(path.Wrap(distance - mShop.line.Distance(j.lap) + 0.5f * path.Length()) - 0.5f * path.Length());
        if (gap < 0.5f * j.width + margin) return false;
    }
    return true;
}

bool StreetPeople::PlaceOne(TrackPlan& plan, float from, float to, std::size_t group, std::mt19937& rng) {
    const TrackLine& line = mShop.line;
    const DrivePath& path = line.Path();
    const float half = mShop.HalfWidth(), walk = mShop.data.sidewalk;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const float d = Uniform(rng, from + 0.05f * (to - from), to - 0.05f * (to - from));
        const int side = Uniform(rng, 0.0f, 1.0f) < 0.5f ? -1 : 1;
        const float offset = static_cast<float>(side) * (half + walk * Uniform(rng, 0.3f, 0.6f));
        const bool strolls = Uniform(rng, 0.0f, 1.0f) < kStrollShare;
        const float reach = strolls ? 0.5f * Uniform(rng, 5.0f, 10.0f) : 0.0f; // metres each way along the road
        if (!OnPavement(d - reach, side) || !OnPavement(d, side) || !OnPavement(d + reach, side)) continue;
        const TrackPose at = line.Pose(path.Wrap(d), offset, TrackWorkshop::kKerbHeight);
        // Half extents across and along the road. A stroller claims the whole walk: a reach of 4 m
        // takes 4.45 m each way.
        const Footprint room = Footprint::Of(at.position, at.rotation, {kHalfStep, reach + kHalfStep});
        if (!mShop.Free(room)) continue;
        mShop.taken.push_back(room);
        PedestrianSpot spot;
        // The zone's index in the track data, not its rank in lap order.
        spot.group = group;
        if (strolls) {
            spot.position = line.Point(path.Wrap(d - reach), offset, TrackWorkshop::kKerbHeight);
            spot.strollTo = line.Point(path.Wrap(d + reach), offset, TrackWorkshop::kKerbHeight);
            spot.yaw = Degrees(spot.strollTo - spot.position);
        } else {
            spot.position = spot.strollTo = at.position;
            // Facing the road, give or take.
            spot.yaw = Degrees(line.Right(path.Wrap(d)) * static_cast<float>(-side)) + Uniform(rng, -40.0f, 40.0f);
        }
        plan.pedestrians.push_back(spot);
        return true;
    }
    // Place ignores this result, so a crowded stretch ends up with fewer people than its share.
    return false;
}

} // namespace vornask
