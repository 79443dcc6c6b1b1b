#pragma once
// TrafficRoom: how fast a traffic car may drive, given what is ahead of it in its lane.
//   - The player's car (taken as a circle of kPlayerRadius round its centre) ahead of the
//     car's middle and across its path within the distance the car needs to stop short
//     of it: stop, and stay stopped while it is there. A traffic car never pushes
//     through the player's car, whatever it is doing.
//   - Another traffic car ahead in the same lane (its middle within kSameLane across):
//     within kFollowGap of its tail, drive at its speed plus (or minus) kCloseUp for
//     each metre more (or less) than kFollowDistance, so the car settles that far behind
//     it; closer than kCarGap, stop. Further, cruise. Two cars at the same place
//     (one put back where the other stands) are told apart by their order: the later
//     one waits.
// Pure arithmetic on the ground plane (metres, m/s), for TrafficYield.
#include <vector>

#include <glm/vec3.hpp>

namespace vornask {

struct TrafficBody {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f}; // unit, on the ground
    float halfLength = 2.0f;             // metres
    float halfWidth = 0.9f;              // metres
    float speed = 0.0f;                  // m/s, now
    int order = 0;                       // tells apart two cars at one place
};

struct TrafficPace {
    bool stop = false;      // hold the car where it is
    bool forPlayer = false; // held by the player's car
    float speed = 0.0f;     // m/s it may drive at when not stopped
};

class TrafficRoom {
public:
    static constexpr float kPlayerRadius = 2.6f; // metres round the player car's centre
    static constexpr float kPlayerGap = 2.5f;    // metres kept from it
    static constexpr float kCarGap = 2.5f;       // metres kept from the tail of the car in front
    static constexpr float kFollowGap = 20.0f;   // metres within which a car follows the one in front
    static constexpr float kFollowDistance = 6.5f; // metres it settles behind it
    static constexpr float kSameLane = 1.6f;     // metres across: a car this close to its path is in its lane
    static constexpr float kCloseUp = 0.6f;      // m/s more than the car in front for each metre of spare gap

    // `braking`: m/s² the car stops at; `cruise`: its own speed (m/s).
    static TrafficPace Decide(const TrafficBody& self, float cruise, float braking, const glm::vec3* player,
                              const std::vector<TrafficBody>& others);
    // Metres a car needs to stop from `speed` at `braking`.
    static float StoppingDistance(float speed, float braking);
};

} // namespace vornask
