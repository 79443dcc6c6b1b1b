/*
 * Rasterises a thick line by measuring each nearby pixel's distance to it.
 */
#include "platform/ui/CoverageLayer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace vornask {

void CoverageLayer::Segment(int width, int height, glm::vec2 a, glm::vec2 b, float radius, std::vector<float>& layer) {
    // The box allows one pixel beyond the radius for the soft edge and is cut to the layer, so a
    // segment wholly outside draws nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - radius - 1)));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + radius + 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - radius - 1)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + radius + 1)));
    const glm::vec2 ab = b - a;
    // Keeps the division valid when a equals b, which draws a disc.
    const float length2 = std::max(glm::dot(ab, ab), 1e-6f);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p{x + 0.5f, y + 0.5f};
            const float t = std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
            // With radius 2, a distance of 1.5 gives 1, 2 gives 0.5 and 2.5 gives 0.
            const float cover = std::clamp(radius + 0.5f - glm::distance(p, a + ab * t), 0.0f, 1.0f);
            float& cell = layer[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            cell = std::max(cell, cover);
        }
}

} // namespace vornask
