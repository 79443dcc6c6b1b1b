#pragma once
// TurningMap: the minimap picture turned every way, made once a drive (UI quads do not
// rotate), so a map that turns with the car swaps its RawImage's texture. kTurns
// pictures of kPixels a side, the first the source as it is, each next one turned
// counter-clockwise by another 360 / kTurns degrees about the centre. The source (a
// square picture at most kPixels / sqrt 2 a side) sits at the centre, so no turn cuts
// off a corner of it; outside it the pictures are clear. Memory: kTurns x kPixels^2 x 4
// bytes (6 MiB), made only when the player chose the turning map.
#include <array>
#include <memory>

#include <glm/vec2.hpp>

namespace vornask {

class Texture;

class TurningMap {
public:
    static constexpr int kTurns = 24;   // 15 degrees apart
    static constexpr int kPixels = 256; // a side
    static constexpr int kSourcePixels = 181; // the largest source that never loses a corner

    explicit TurningMap(const Texture& source);
    // The picture whose turn is nearest to `degrees` counter-clockwise (any value; wraps).
    static int Index(float degrees);
    static float Degrees(int index) { return static_cast<float>(index) * 360.0f / kTurns; }
    const std::shared_ptr<Texture>& Picture(int index) const;
    // A point in the source's picture (pixels, y down) to the turned picture `index`, as a
    // share of its side from its centre (x right, y up; -0.5 to 0.5 is inside).
    glm::vec2 Place(glm::vec2 sourcePixel, glm::vec2 sourceSize, int index) const;

private:
    std::array<std::shared_ptr<Texture>, kTurns> mPictures;
};

} // namespace vornask
