#pragma once
// TrackLine: a track's centre line, the closed loop through its corners with every corner
// rounded to its radius (a straight, an arc of the corner's radius, a straight), sampled
// every `spacing` metres on the ground. It answers where a TrackPlace is and which way
// the road runs there. A corner whose radius does not fit between its neighbours is an
// error that names the corner.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "content/tracks/TrackData.h"
#include "platform/vehicle/DrivePath.h"

namespace vornask {

struct TrackPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; // +Z along the road
};

class TrackLine {
public:
    TrackLine() = default;
    // Throws TrackError (naming `source`) for corners that do not fit.
    TrackLine(const TrackData& track, const std::string& source);

    const DrivePath& Path() const { return mPath; }
    float Length() const { return mPath.Length(); } // metres

    float Distance(float lap) const { return lap * mPath.Length(); }
    glm::vec3 Point(float distance, float offset = 0.0f, float height = 0.0f) const;
    glm::vec3 Tangent(float distance) const;
    glm::vec3 Right(float distance) const;
    glm::vec3 At(const TrackPlace& place) const { return Point(Distance(place.lap), place.offset, place.height); }
    TrackPose Pose(float distance, float offset = 0.0f, float height = 0.0f) const;
    // Heading about Y that turns +Z to the road's direction.
    glm::quat Heading(float distance) const;
    // Points every `step` metres from `from` to `to` (metres, wrapping past the start),
    // moved `offset` to the right and `height` up.
    std::vector<glm::vec3> Stretch(float from, float to, float offset, float height, float step) const;
    // Distance from the centre line on the ground (metres); `reach` when it is that far
    // or more (the search looks no further).
    float DistanceFrom(const glm::vec3& position, float reach = 80.0f) const;

private:
    static constexpr float kCell = 20.0f; // metres, the side of a search cell
    void IndexSegments();
    static std::int64_t CellKey(int x, int z) { return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z); }

    DrivePath mPath;
    std::unordered_map<std::int64_t, std::vector<std::uint32_t>> mCells; // segments by the cells they cross
};

} // namespace vornask
