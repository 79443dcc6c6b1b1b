#include "drive/HeadingArrows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/core/Units.h"
#include "platform/render/Texture.h"

namespace vornask {
namespace {


// Signed distance (positive inside, unit-box units) to an arrowhead pointing up: the
// tip (0, 0.9), the back corners (+-0.6, -0.7) and the notch (0, -0.35), taken as two
// counter-clockwise triangles that share the tip-notch edge.
float Inside(glm::vec2 p) {
    const glm::vec2 tip{0.0f, 0.9f}, right{0.6f, -0.7f}, notch{0.0f, -0.35f}, left{-0.6f, -0.7f};
    auto side = [&](glm::vec2 from, glm::vec2 to) { // left of from->to is inside
        glm::vec2 e = to - from;
        return (e.x * (p.y - from.y) - e.y * (p.x - from.x)) / glm::length(e);
    };
    float rightHalf = std::min({side(tip, notch), side(notch, right), side(right, tip)});
    float leftHalf = std::min({side(tip, left), side(left, notch), side(notch, tip)});
    return std::max(rightHalf, leftHalf);
}

} // namespace

HeadingArrows::HeadingArrows(const Color& color) {
    for (int turn = 0; turn < kTurns; ++turn) {
        const float angle = static_cast<float>(turn) * units::kTwoPi / kTurns; // clockwise from up
        const float cs = std::cos(angle), sn = std::sin(angle);
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kPixels) * kPixels * 4, 0);
        for (int y = 0; y < kPixels; ++y)
            for (int x = 0; x < kPixels; ++x) {
                // Pixel centre in the unit box, y up; then turned back by the arrow's angle.
                glm::vec2 p{(x + 0.5f) / kPixels * 2.0f - 1.0f, 1.0f - (y + 0.5f) / kPixels * 2.0f};
                glm::vec2 q{p.x * cs - p.y * sn, p.x * sn + p.y * cs};
                float coverage = std::clamp(Inside(q) * kPixels * 0.5f + 0.5f, 0.0f, 1.0f);
                std::size_t i = (static_cast<std::size_t>(y) * kPixels + x) * 4;
                rgba[i + 0] = static_cast<std::uint8_t>(std::lround(color.r * 255.0f));
                rgba[i + 1] = static_cast<std::uint8_t>(std::lround(color.g * 255.0f));
                rgba[i + 2] = static_cast<std::uint8_t>(std::lround(color.b * 255.0f));
                rgba[i + 3] = static_cast<std::uint8_t>(std::lround(coverage * color.a * 255.0f));
            }
        mArrows[static_cast<std::size_t>(turn)] = std::make_shared<Texture>(kPixels, kPixels, std::move(rgba));
    }
}

int HeadingArrows::Index(float degrees) {
    if (!std::isfinite(degrees)) return 0;
    float turns = degrees / 360.0f * kTurns;
    int index = static_cast<int>(std::lround(turns)) % kTurns;
    return index < 0 ? index + kTurns : index;
}

const std::shared_ptr<Texture>& HeadingArrows::Pointing(float degrees) const {
    return mArrows[static_cast<std::size_t>(Index(degrees))];
}

} // namespace vornask
