/*
 * Divides the time by the sample step to find two neighbouring poses and blends them by the
 * fraction.
 */
#include "drive/GhostLap.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace vornask {

GhostPose GhostLap::At(float time) const {
    if (poses.empty()) return {};
    // The negated test also sends a NaN time to the first pose.
    if (!(time > 0.0f) || sampleStep <= 0.0f) return poses.front();
    const float index = time / sampleStep;
    // 0.12 s at a step of 0.05 gives 2.4: poses 2 and 3, t = 0.4.
    const auto before = static_cast<std::size_t>(std::floor(index));
    if (before + 1 >= poses.size()) return poses.back();
    const float t = index - static_cast<float>(before);
    const GhostPose& a = poses[before];
    const GhostPose& b = poses[before + 1];
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t)};
}

} // namespace vornask
