#include "content/traffic/TrafficRoom.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace vornask {
namespace {

// `point` in the car's frame on the ground: (across to the right, along ahead).
glm::vec2 Local(const TrafficBody& car, const glm::vec3& point) {
    const glm::vec3 d = point - car.position;
    const glm::vec3 right(car.forward.z, 0.0f, -car.forward.x);
    return {glm::dot(d, right), glm::dot(d, car.forward)};
}

} // namespace

float TrafficRoom::StoppingDistance(float speed, float braking) {
    return braking > 0.0f ? 0.5f * speed * speed / braking : 0.0f;
}

TrafficPace TrafficRoom::Decide(const TrafficBody& self, float cruise, float braking, const glm::vec3* player,
                                const std::vector<TrafficBody>& others) {
    TrafficPace pace{false, false, cruise};
    const float stopping = StoppingDistance(self.speed, braking);
    if (player) {
        const glm::vec2 at = Local(self, *player);
        const bool inPath = std::abs(at.x) < self.halfWidth + kPlayerRadius;
        const bool ahead = at.y > 0.0f && at.y < self.halfLength + kPlayerRadius + kPlayerGap + stopping;
        if (inPath && ahead) return {true, true, 0.0f};
    }
    for (const TrafficBody& other : others) {
        const glm::vec2 at = Local(self, other.position);
        if (std::abs(at.x) > kSameLane) continue;
        // At one place the later car waits for the earlier; otherwise only what is ahead counts.
        const bool ahead = std::abs(at.y) < 0.5f ? self.order > other.order : at.y > 0.0f;
        if (!ahead) continue;
        const float gap = std::max(0.0f, at.y - self.halfLength - other.halfLength);
        if (gap < kCarGap) {
            pace.stop = true;
            pace.speed = 0.0f;
        } else if (gap < kFollowGap) {
            // Settles kFollowDistance behind a car driving on, and stops there behind one standing.
            pace.speed = std::min(pace.speed, std::max(0.0f, std::max(0.0f, other.speed) + kCloseUp * (gap - kFollowDistance)));
        }
    }
    return pace;
}

} // namespace vornask
