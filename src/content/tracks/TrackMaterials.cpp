/*
 * Builds the set of named standard materials that the ground, road and scenery are drawn with. The
 * ground and road colours come from the caller, while the other colours and all metallic and gloss
 * values are fixed here. Each call to Make creates fresh materials, which TrackMesher::Plan hands
 * to its workshop, so parts of one look share one pointer.
 */
#include "content/tracks/TrackMaterials.h"

namespace vornask {
namespace {

std::shared_ptr<Material> Paint(const char* name, glm::vec4 color, float metallic = 0.0f, float gloss = 0.3f) {
    auto material = Material::Standard(color, metallic, gloss);
    material->name = name;
    return material;
}

} // namespace

TrackMaterials TrackMaterials::Make(const glm::vec4& groundColor, const glm::vec4& roadColor) {
    TrackMaterials m;
    m.asphalt = Paint("Asphalt", roadColor, 0.0f, 0.22f);
    m.runoff = Paint("RunOff", {0.38f, 0.37f, 0.35f, 1.0f}, 0.0f, 0.15f);
    m.linePaint = Paint("LinePaint", {0.92f, 0.92f, 0.88f, 1.0f}, 0.0f, 0.35f);
    m.kerbRed = Paint("KerbRed", {0.78f, 0.1f, 0.08f, 1.0f}, 0.0f, 0.4f);
    m.kerbWhite = Paint("KerbWhite", {0.93f, 0.93f, 0.9f, 1.0f}, 0.0f, 0.4f);
    m.ground = Paint("Ground", groundColor, 0.0f, 0.08f);
    m.steel = Paint("Armco", {0.72f, 0.74f, 0.76f, 1.0f}, 0.9f, 0.6f);
    m.concrete = Paint("Concrete", {0.74f, 0.73f, 0.7f, 1.0f}, 0.0f, 0.2f);
    m.tyreRubber = Paint("TyreWall", {0.06f, 0.06f, 0.065f, 1.0f}, 0.0f, 0.2f);
    m.tyreBand = Paint("TyreBand", {0.9f, 0.9f, 0.9f, 1.0f}, 0.0f, 0.3f);
    m.pavement = Paint("Pavement", {0.58f, 0.57f, 0.55f, 1.0f}, 0.0f, 0.15f);
    m.kerbStone = Paint("KerbStone", {0.7f, 0.69f, 0.66f, 1.0f}, 0.0f, 0.2f);
    m.lampGlow = Paint("LampGlow", {1.0f, 0.95f, 0.8f, 1.0f}, 0.0f, 0.8f);
    // Paint covers only colour, metallic and gloss, so the warm glow is set on the finished
    // material.
    m.lampGlow->SetColor("_EmissionColor", glm::vec4(1.0f, 0.85f, 0.55f, 1.0f));
    m.pole = Paint("Pole", {0.25f, 0.27f, 0.29f, 1.0f}, 0.7f, 0.5f);
    m.trunk = Paint("Trunk", {0.36f, 0.25f, 0.16f, 1.0f}, 0.0f, 0.1f);
    m.leavesDark = Paint("LeavesDark", {0.16f, 0.36f, 0.14f, 1.0f}, 0.0f, 0.12f);
    m.leavesLight = Paint("LeavesLight", {0.32f, 0.5f, 0.18f, 1.0f}, 0.0f, 0.12f);
    m.windowGlass = Paint("WindowGlass", {0.16f, 0.22f, 0.3f, 1.0f}, 0.7f, 0.9f);
    m.roofGrey = Paint("Roof", {0.33f, 0.33f, 0.34f, 1.0f}, 0.1f, 0.2f);
    m.standSeats = Paint("Seats", {0.1f, 0.35f, 0.7f, 1.0f}, 0.0f, 0.4f);
    m.banner = Paint("Banner", {0.95f, 0.4f, 0.05f, 1.0f}, 0.0f, 0.5f);
    m.bannerDark = Paint("BannerDark", {0.08f, 0.08f, 0.1f, 1.0f}, 0.0f, 0.4f);
    // Holds just the dark squares of a chequered pattern; TrackMesher::StartLine alternates it
    // with linePaint for the light ones.
    m.chequer = Paint("Chequer", {0.05f, 0.05f, 0.05f, 1.0f}, 0.0f, 0.4f);
    // TrackScenery::Building draws an index from 0 to size() - 1, so this list and the awnings
    // must each keep at least one entry. Changing the number of colours also changes what a given
    // seed picks.
    for (glm::vec4 c : {glm::vec4(0.78f, 0.7f, 0.58f, 1), glm::vec4(0.62f, 0.36f, 0.28f, 1), glm::vec4(0.85f, 0.84f, 0.8f, 1),
                        glm::vec4(0.46f, 0.5f, 0.55f, 1), glm::vec4(0.72f, 0.58f, 0.36f, 1), glm::vec4(0.55f, 0.62f, 0.6f, 1)})
        m.facades.push_back(Paint("Facade", c, 0.0f, 0.15f));
    for (glm::vec4 c : {glm::vec4(0.75f, 0.16f, 0.12f, 1), glm::vec4(0.12f, 0.42f, 0.3f, 1), glm::vec4(0.16f, 0.3f, 0.6f, 1)})
        m.awnings.push_back(Paint("Awning", c, 0.0f, 0.3f));
    return m;
}

} // namespace vornask
