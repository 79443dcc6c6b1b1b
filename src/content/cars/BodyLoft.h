#pragma once
// BodyLoft: a closed shell through cross-sections stacked along Z, the way a car body is
// drawn in the side and top views. Each section is a rounded trapezoid (its top may be
// narrower than its bottom); the shell is smooth along and around, and both ends are
// capped flat. Pure geometry, safe on worker threads.
#include <vector>

#include "platform/render/MeshData.h"

namespace vornask {

struct LoftStation {
    float z = 0.0f;               // metres along the body
    float bottom = 0.0f;          // metres
    float top = 0.0f;             // metres
    float halfWidthBottom = 0.5f; // metres
    float halfWidthTop = 0.5f;    // metres
    float radius = 0.05f;         // metres, corner rounding (clamped to the section)
};

class BodyLoft {
public:
    // Stations in rising z; `cornerSegments` steps round each corner.
    static MeshData Build(const std::vector<LoftStation>& stations, int cornerSegments = 3);

private:
    static std::vector<glm::vec3> Ring(const LoftStation& station, int cornerSegments);
    static void AddCap(MeshData& data, const std::vector<glm::vec3>& ring, float facing);
};

} // namespace vornask
