#include "platform/ads/HouseAdIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ads/HouseAd.h"
#include "platform/core/Units.h"
#include "platform/render/Texture.h"

namespace vornask {
namespace {


// Signed distances in units of the icon's half size (the tile spans -1..1).
float RoundedBox(glm::vec2 p, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p) - half + radius;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Ring(glm::vec2 p, float radius, float width) { return std::abs(glm::length(p) - radius) - width; }

// A five-pointed star (Inigo Quilez's exact star distance).
float Star(glm::vec2 p, float radius, float inner) {
    const glm::vec2 k1(0.809016994f, -0.587785252f), k2(-k1.x, k1.y);
    p.x = std::abs(p.x);
    p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
    p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
    p.x = std::abs(p.x);
    p.y -= radius;
    const glm::vec2 ba = inner * glm::vec2(-k1.y, k1.x) - glm::vec2(0.0f, 1.0f);
    const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, radius);
    return glm::length(p - ba * h) * (p.y * ba.x - p.x * ba.y > 0.0f ? 1.0f : -1.0f);
}

// The accent shape of each kind; y grows upwards.
float Shape(HouseAdKind kind, glm::vec2 p) {
    switch (kind) {
    case HouseAdKind::Car: { // a wheel: tyre, rim and five spokes
        float d = std::min(Ring(p, 0.5f, 0.09f), glm::length(p) - 0.12f);
        const float angle = std::atan2(p.y, p.x) - units::kHalfPi; // a spoke points up
        const float sector = std::round(angle / (units::kTwoPi / 5.0f)) * (units::kTwoPi / 5.0f);
        const glm::vec2 axis(std::cos(sector + units::kHalfPi), std::sin(sector + units::kHalfPi));
        const float along = glm::dot(p, axis);
        const float across = std::abs(p.x * axis.y - p.y * axis.x);
        if (along > 0.0f && along < 0.45f) d = std::min(d, across - 0.045f);
        return d;
    }
    case HouseAdKind::Track: { // a stadium-shaped circuit with a start line
        const float loop = std::abs(RoundedBox(p, {0.6f, 0.36f}, 0.36f)) - 0.08f;
        const float line = RoundedBox(p - glm::vec2(0.0f, -0.36f), {0.03f, 0.16f}, 0.02f);
        return std::min(loop, line);
    }
    case HouseAdKind::Promo:
        return Star(p + glm::vec2(0.0f, 0.05f), 0.66f, 0.45f);
    }
    return 1.0f;
}

glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

} // namespace

std::shared_ptr<Texture> HouseAdIcon::Draw(const HouseAd& ad, int size) {
    size = std::max(size, 8);
    const float pixel = 2.0f / static_cast<float>(size); // one pixel in tile units
    const glm::vec4 background = ToVec(ad.background);
    const glm::vec4 accent = ToVec(ad.accent);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Rows from the top: flip so that the shapes' y grows upwards.
            const glm::vec2 p((x + 0.5f) * pixel - 1.0f, 1.0f - (y + 0.5f) * pixel);
            const float tile = std::clamp(0.5f - RoundedBox(p, glm::vec2(0.96f), 0.3f) / pixel, 0.0f, 1.0f);
            const float shape = std::clamp(0.5f - Shape(ad.kind, p) / pixel, 0.0f, 1.0f);
            // A lighter top for the tile, as the UI's panels are shaded.
            glm::vec3 colour = glm::vec3(background) * glm::mix(0.85f, 1.25f, 0.5f + 0.5f * p.y);
            colour = glm::mix(colour, glm::vec3(accent), shape);
            const float alpha = tile * background.a;
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>(std::lround(std::clamp(colour[c], 0.0f, 1.0f) * 255.0f));
            out[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    return std::make_shared<Texture>(size, size, std::move(rgba));
}

} // namespace vornask
