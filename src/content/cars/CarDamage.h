#pragma once
// CarDamage: turns an intact body panel into its wrecked look: a few deep dents where a
// car takes its knocks (nose corners, flanks, tail) and a crumple of small creases. Each
// vertex moves by its position alone, so the pieces of one body stay joined; the normals
// are smoothed again afterwards. The same seed gives the same wreck.
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/render/MeshData.h"

namespace vornask {

struct DentSet {
    glm::vec3 bodyCentre{0.0f}; // metres: dents push toward this point
    glm::vec3 halfSize{1.0f};   // metres: the body's half extents
    std::uint32_t seed = 1;
    float depth = 0.17f;        // metres, the deepest dent
};

class CarDamage {
public:
    static MeshData Dented(const MeshData& intact, const DentSet& dents);
    // The displacement a point of the body gets (metres).
    static glm::vec3 Displacement(const glm::vec3& point, const DentSet& dents);

private:
    static float Hash(const glm::vec3& point, std::uint32_t seed); // -1..1
};

} // namespace vornask
