#pragma once
// OverlayText: lines of debug text (stb's easy font) turned into coloured triangles in
// pixels from the top left, with a dark panel behind them.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace vornask {

struct OverlayVertex {
    glm::vec2 position; // pixels
    glm::vec4 color;
};

class OverlayText {
public:
    // Lays out `lines` from (x, y) at `scale` times the font's 7-pixel height.
    void Build(const std::vector<std::string>& lines, float x, float y, float scale);
    const std::vector<OverlayVertex>& Vertices() const { return mVertices; }

private:
    std::vector<OverlayVertex> mVertices;
};

} // namespace vornask
