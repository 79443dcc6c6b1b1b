#pragma once
// AdFill: the draws that decide whether a load gets an ad, from a generator seeded with
// the simulation's seed. The same seed and the same order of loads give the same
// outcomes on any machine (the draw is the generator's raw output, not a library
// distribution). Changing the seed at run time starts its sequence afresh.
#include <cstdint>
#include <random>

namespace vornask {

struct AdSimulation;

class AdFill {
public:
    // True when a load is filled: a draw in [0, 1) below the fill rate (so rate 0
    // never fills and rate 1 always does).
    bool Draw(const AdSimulation& simulation);

private:
    std::mt19937 mGenerator;
    std::uint32_t mSeed = 0;
    bool mSeeded = false;
};

} // namespace vornask
