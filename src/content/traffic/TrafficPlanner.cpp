/*
 * Turns the lanes, a seed and the design table into a list of starting cars. Share first fixes how
 * many cars each lane takes, with no randomness; Place then walks the lanes in order and draws
 * each car's offset, model and speed from one generator. Those draws form a single sequence, so
 * adding, dropping or reordering one changes the cars that come after it.
 */
#include "content/traffic/TrafficPlanner.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace vornask {
namespace {

// How often each model turns up: hatchbacks most, buses and lorries least.
float Weight(const TrafficDesign& design) {
    switch (design.shape.style) {
    case CarStyle::Bus:
    case CarStyle::Lorry: return 1.0f;
    case CarStyle::Van:
    case CarStyle::Taxi: return 2.0f;
    default: return 4.0f;
    }
}

bool Long(const TrafficDesign& design) { return design.shape.length > 6.0f; }

float Usable(const TrafficLane& lane) {
    return std::max(0.0f, lane.Length() - TrafficPlanner::kClearOfStart - TrafficPlanner::kClearOfEnd);
}

// A row of n cars has n - 1 gaps, hence the + 1: a 64 m lane has 32 m usable and holds 32 / 16 + 1
// = 3 cars, at 8, 24 and 40 m. A lane of exactly 32 m has nothing usable and still holds one.
int Capacity(const TrafficLane& lane) {
    return lane.Length() < TrafficPlanner::kClearOfStart + TrafficPlanner::kClearOfEnd
               ? 0
               : static_cast<int>(Usable(lane) / TrafficPlanner::kMinGap) + 1;
}

// Cars per lane by length (largest remainders first), no lane above its capacity.
std::vector<int> Share(const std::vector<TrafficLane>& lanes, int cars) {
    std::vector<int> counts(lanes.size(), 0);
    float total = 0.0f;
    // kMinGap is added so that a lane with room for a single car and no usable length still gets a
    // share.
    for (const TrafficLane& lane : lanes) total += Capacity(lane) > 0 ? Usable(lane) + TrafficPlanner::kMinGap : 0.0f;
    if (total <= 0.0f) return counts;
    for (int placed = 0; placed < cars; ++placed) {
        // The lane furthest below its fair share that still has room.
        int best = -1;
        // Far below zero because a lack may be negative: once other lanes are full, a lane already
        // above its fair share takes the next car. Ties go to the earlier lane.
        float bestLack = -1e9f;
        for (std::size_t i = 0; i < lanes.size(); ++i) {
            if (counts[i] >= Capacity(lanes[i])) continue;
            const float fair = static_cast<float>(cars) * (Usable(lanes[i]) + TrafficPlanner::kMinGap) / total;
            const float lack = fair - static_cast<float>(counts[i]);
            if (lack > bestLack) {
                bestLack = lack;
                best = static_cast<int>(i);
            }
        }
        // Every lane is full, so the cars left over are dropped.
        if (best < 0) break;
        ++counts[static_cast<std::size_t>(best)];
    }
    return counts;
}

} // namespace

std::vector<TrafficCarPlan> TrafficPlanner::Place(const std::vector<TrafficLane>& lanes, const TrackTraffic& traffic,
                                                  const std::vector<TrafficDesign>& designs) {
    std::vector<TrafficCarPlan> cars;
    if (designs.empty()) return cars;
    std::mt19937 rng(traffic.seed);
    std::vector<std::size_t> nextPaint(designs.size(), 0);
    const std::vector<int> counts = Share(lanes, traffic.cars);
    for (std::size_t l = 0; l < lanes.size(); ++l) {
        const TrafficLane& lane = lanes[l];
        const int n = counts[l];
        if (n == 0) continue;
        const float spacing = n > 1 ? Usable(lane) / static_cast<float>(n - 1) : 0.0f;
        // Each car may move off its even spot by up to a quarter of the spare room, so that
        // neighbours stay kMinGap apart.
        const float slack = n > 1 ? std::max(0.0f, 0.5f * (spacing - kMinGap)) : 0.5f * Usable(lane);
        // With a spacing of 20 m the slack is 2 m, so neighbours that move towards each other
        // still end 20 - 2 - 2 = 16 m apart.
        std::uniform_real_distribution<float> jitter(-slack, slack);
        std::vector<float> weights;
        // With the design table's five models a hatchback has 4 chances in 10, and 4 in 8 where
        // the long ones weigh zero.
        for (const TrafficDesign& d : designs) weights.push_back(Long(d) && lane.Length() < kLongModelLane ? 0.0f : Weight(d));
        std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
        for (int k = 0; k < n; ++k) {
            TrafficCarPlan car;
            car.lane = l;
            const float even = n > 1 ? kClearOfStart + spacing * static_cast<float>(k) : kClearOfStart + 0.5f * Usable(lane);
            // Jitter can carry the end cars into the clearances, so they are pulled back. The
            // bounds are in order because Capacity gives no car to a lane under 32 m.
            car.along = std::clamp(even + jitter(rng), kClearOfStart, lane.Length() - kClearOfEnd);
            car.position = lane.At(car.along);
            car.model = pick(rng);
            // The counter runs on across lanes, so a model's paints keep alternating over the
            // whole track. A design without paints gets index 0.
            car.paint = nextPaint[car.model]++ % std::max<std::size_t>(1, designs[car.model].paints.size());
            car.speed = traffic.speed * designs[car.model].speedShare * std::uniform_real_distribution<float>(0.9f, 1.1f)(rng);
            cars.push_back(car);
        }
    }
    return cars;
}

} // namespace vornask
