#pragma once
// TrackMaterials: the palette a track is drawn with. Made with the track's plan (any
// thread) and shared by the batched meshes of the scene.
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/Material.h"

namespace vornask {

struct TrackMaterials {
    std::shared_ptr<Material> asphalt, runoff, linePaint, kerbRed, kerbWhite, ground, steel, concrete, tyreRubber,
        tyreBand, pavement, kerbStone, lampGlow, pole, trunk, leavesDark, leavesLight, windowGlass, roofGrey,
        standSeats, banner, bannerDark, chequer;
    std::vector<std::shared_ptr<Material>> facades; // building walls
    std::vector<std::shared_ptr<Material>> awnings;

    static TrackMaterials Make(const glm::vec4& groundColor, const glm::vec4& roadColor);
};

} // namespace vornask
