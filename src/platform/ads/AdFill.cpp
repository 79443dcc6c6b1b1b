/*
 * Seeds the generator on the first draw and again whenever the simulation's seed differs from the
 * last one used.
 */
#include "platform/ads/AdFill.h"

#include "platform/ads/AdSimulation.h"

namespace vornask {

bool AdFill::Draw(const AdSimulation& simulation) {
    if (!mSeeded || simulation.seed != mSeed) {
        mSeed = simulation.seed;
        mGenerator.seed(mSeed);
        mSeeded = true;
    }
    // Divides the 32-bit output by 2^32: 2147483648 becomes 0.5, which a fill rate of 0.6 accepts.
    const double draw = static_cast<double>(mGenerator()) / 4294967296.0; // [0, 1)
    return draw < static_cast<double>(simulation.fillRate);
}

} // namespace vornask
