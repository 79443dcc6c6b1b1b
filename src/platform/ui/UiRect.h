#pragma once
// UiRect: an axis-aligned rectangle in canvas units (reference pixels of a 1920x1080
// canvas), origin at the bottom left, y up.
#include <glm/vec2.hpp>

namespace vornask {

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(const glm::vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

} // namespace vornask
