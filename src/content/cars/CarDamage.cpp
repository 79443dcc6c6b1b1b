#include "content/cars/CarDamage.h"

#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "content/cars/MeshTools.h"

namespace vornask {
namespace {

// Where dents may sit, as shares of the body's half size: the corners of the nose, the
// flanks, the tail and the roof.
constexpr std::array<glm::vec3, 7> kDentSites{{
    {-0.9f, 0.2f, 0.95f}, {0.9f, 0.3f, 0.9f}, {-1.0f, 0.1f, 0.15f}, {1.0f, 0.0f, -0.35f},
    {0.8f, 0.4f, -0.95f}, {0.0f, 0.2f, -1.0f}, {0.1f, 1.0f, 0.1f},
}};
constexpr float kDentRadius = 0.55f; // metres
constexpr float kCrumple = 0.03f;    // metres of small creases

} // namespace

float CarDamage::Hash(const glm::vec3& point, std::uint32_t seed) {
    auto q = [](float v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 1000.0f))); };
    std::uint32_t h = seed * 0x9E3779B1u;
    for (std::uint32_t v : {q(point.x), q(point.y), q(point.z)}) {
        h ^= v + 0x7F4A7C15u + (h << 6) + (h >> 2);
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
    }
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

glm::vec3 CarDamage::Displacement(const glm::vec3& point, const DentSet& dents) {
    glm::vec3 toCentre = dents.bodyCentre - point;
    float length = glm::length(toCentre);
    glm::vec3 inward = length > 1e-5f ? toCentre / length : glm::vec3(0.0f);
    float weight = 0.0f;
    for (std::size_t i = 0; i < kDentSites.size(); ++i) {
        // Each seed keeps about four of the sites, each a little off its spot.
        if (Hash(glm::vec3(static_cast<float>(i)), dents.seed) < -0.2f) continue;
        glm::vec3 jitter(Hash(glm::vec3(i, 1, 0), dents.seed), 0.0f, Hash(glm::vec3(i, 2, 0), dents.seed));
        glm::vec3 site = dents.bodyCentre + (kDentSites[i] + jitter * 0.15f) * dents.halfSize;
        float d2 = glm::dot(point - site, point - site);
        weight += std::exp(-d2 / (kDentRadius * kDentRadius)) * (0.6f + 0.4f * Hash(glm::vec3(i, 3, 0), dents.seed));
    }
    float crease = kCrumple * Hash(point, dents.seed) * (0.4f + weight);
    return inward * (dents.depth * std::min(weight, 1.2f) + crease);
}

MeshData CarDamage::Dented(const MeshData& intact, const DentSet& dents) {
    MeshData wreck = intact;
    for (Vertex& v : wreck.vertices) v.position += Displacement(v.position, dents);
    MeshTools::RecomputeNormals(wreck);
    return wreck;
}

} // namespace vornask
