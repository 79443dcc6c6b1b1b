/*
 * Prepares one turned copy of a picture for each of kTurns angles, so that showing it at an angle
 * only needs a lookup. The constructor fills the copies through Sample, Index maps an angle to a
 * copy and Picture returns it. Place applies the same rotation to a single point, so a marker
 * stays on its spot in the turned copy. The source is not scaled, and whatever turns beyond the
 * kPixels square is cut off.
 */
#include "drive/TurningMap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/Texture.h"

namespace vornask {
namespace {

constexpr float kRadians = 0.0174532925f;

// The source's colour at (x, y) in pixels (y down), blended between its four nearest
// pixels; clear outside it.
std::array<float, 4> Sample(const Texture& source, float x, float y) {
    const int width = source.Width(), height = source.Height();
    const std::vector<std::uint8_t>& pixels = source.Pixels();
    // Pixel centres lie at half positions: x = 2.5 hits pixel 2 alone, while x = 3.0 takes half
    // each of pixels 2 and 3.
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
    std::array<float, 4> result{0.0f, 0.0f, 0.0f, 0.0f};
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            const int px = x0 + dx, py = y0 + dy;
            if (px < 0 || py < 0 || px >= width || py >= height) continue;
            const float weight = (dx ? ax : 1.0f - ax) * (dy ? ay : 1.0f - ay);
            const std::size_t i = (static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)) * 4;
            // Colours blended by their coverage, so clear pixels do not darken the edges.
            const float alpha = pixels[i + 3] / 255.0f;
            for (int c = 0; c < 3; ++c) result[c] += weight * alpha * pixels[i + c];
            result[3] += weight * alpha;
        }
    return result;
}

} // namespace

TurningMap::TurningMap(const Texture& source) {
    const float half = kPixels * 0.5f;
    const glm::vec2 sourceHalf{source.Width() * 0.5f, source.Height() * 0.5f};
    // Sample trusts the buffer to hold four bytes per pixel. If the size does not match, the loops
    // are skipped and every copy is still created, fully clear.
    const bool complete = static_cast<int>(source.Pixels().size()) == source.Width() * source.Height() * 4;
    for (int turn = 0; turn < kTurns; ++turn) {
        const float angle = Degrees(turn) * kRadians;
        const float cs = std::cos(angle), sn = std::sin(angle);
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kPixels) * kPixels * 4, 0);
        for (int y = 0; complete && y < kPixels; ++y)
            for (int x = 0; x < kPixels; ++x) {
                // The pixel's centre from the picture's centre (y up), turned back clockwise.
                const float px = x + 0.5f - half, py = half - (y + 0.5f);
                // Works backwards from each target pixel to its source position, so the turned
                // picture has no holes. It is the inverse of the rotation in Place.
                const float qx = px * cs + py * sn, qy = -px * sn + py * cs;
                const std::array<float, 4> colour = Sample(source, qx + sourceHalf.x, sourceHalf.y - qy);
                if (colour[3] <= 0.0f) continue;
                const std::size_t i = (static_cast<std::size_t>(y) * kPixels + static_cast<std::size_t>(x)) * 4;
                // Undoes the weighting by coverage from Sample: red 200 at half coverage arrives
                // as 100, and 100 / 0.5 restores 200.
                for (int c = 0; c < 3; ++c)
                    rgba[i + c] = static_cast<std::uint8_t>(std::clamp(std::lround(colour[c] / colour[3]), 0L, 255L));
                rgba[i + 3] = static_cast<std::uint8_t>(std::clamp(std::lround(colour[3] * 255.0f), 0L, 255L));
            }
        mPictures[static_cast<std::size_t>(turn)] = std::make_shared<Texture>(kPixels, kPixels, std::move(rgba), source.Srgb());
    }
}

int TurningMap::Index(float degrees) {
    if (!std::isfinite(degrees)) return 0;
    // The remainder folds full circles, so 360 degrees gives 0, and a negative result is lifted by
    // kTurns: -90 degrees lands three quarters of the way round.
    const int index = static_cast<int>(std::lround(degrees / 360.0f * kTurns) % kTurns);
    return index < 0 ? index + kTurns : index;
}

const std::shared_ptr<Texture>& TurningMap::Picture(int index) const {
    // Adding kTurns before the second remainder keeps negative indices in range: -1 selects the
    // last picture.
    return mPictures[static_cast<std::size_t>(((index % kTurns) + kTurns) % kTurns)];
}

// Returns the offset from the turned picture's centre, y up, as a fraction of its side. At 90
// degrees the middle of the right edge of a 100 by 100 source, offset (50, 0), becomes (0, 50)
// before the division by kPixels.
glm::vec2 TurningMap::Place(glm::vec2 sourcePixel, glm::vec2 sourceSize, int index) const {
    const float px = sourcePixel.x - sourceSize.x * 0.5f, py = sourceSize.y * 0.5f - sourcePixel.y;
    const float angle = Degrees(index) * kRadians;
    const float cs = std::cos(angle), sn = std::sin(angle);
    return glm::vec2(px * cs - py * sn, px * sn + py * cs) / static_cast<float>(kPixels);
}

} // namespace vornask
