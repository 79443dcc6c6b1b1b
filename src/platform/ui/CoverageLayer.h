#pragma once
// CoverageLayer: anti-aliased shapes drawn into a coverage layer (one float 0..1 per pixel,
// rows top first) that a picture then tints and blends. Each pixel keeps the highest
// coverage it was given, so the joints of a polyline are not painted twice.
#include <vector>

#include <glm/vec2.hpp>

namespace vornask {

class CoverageLayer {
public:
    // A segment as a capsule `radius` pixels wide each side of a→b (pixel coordinates),
    // anti-aliased over one pixel, into `layer` of width×height.
    static void Segment(int width, int height, glm::vec2 a, glm::vec2 b, float radius, std::vector<float>& layer);
};

} // namespace vornask
