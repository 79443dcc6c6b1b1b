/*
 * Shapes the garage's wheel rims from a small table of designs and turns each into a template
 * object. PrepareMeshes builds one mesh per table row and keeps the list for the life of the
 * process; Templates pairs each mesh with its row by index, adds a material and the measured size,
 * and leaves the result in the engine's services for later visits. Row order is what ties meshes,
 * finishes and displayed names together, so it must stay the same in all of them.
 */
#include "content/garage/GarageRims.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "content/cars/MeshTools.h"
#include "content/garage/FittedRim.h"
#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace vornask {
namespace {

constexpr float kRadius = 0.25f; // metres, every design is made at this size
constexpr float kWidth = 0.2f;

struct RimDesign {
    const char* name;
    int spokes;
    float spokeWidth; // metres
    float dish;       // how deep the face sits behind the lip, 0..1
    float twist;      // degrees each spoke leans (turbine blades)
    bool pairs;       // spokes in pairs
    glm::vec4 colour;
    float metallic, glossiness;
};

// Rows match kNames and the mesh list by index. A row missing here would leave a null name, which
// Build cannot turn into a std::string.
const RimDesign kDesigns[GarageRims::kCount] = {
    {"Rim_Star", 5, 0.07f, 0.2f, 0.0f, false, {0.82f, 0.83f, 0.85f, 1.0f}, 1.0f, 0.85f},
    {"Rim_Mesh", 10, 0.025f, 0.35f, 0.0f, false, {0.1f, 0.1f, 0.11f, 1.0f}, 0.6f, 0.7f},
    {"Rim_DeepDish", 6, 0.045f, 0.85f, 0.0f, false, {0.72f, 0.58f, 0.25f, 1.0f}, 1.0f, 0.8f},
    {"Rim_Turbine", 12, 0.035f, 0.3f, 28.0f, false, {0.32f, 0.33f, 0.36f, 1.0f}, 0.9f, 0.65f},
    {"Rim_SplitSix", 6, 0.022f, 0.45f, 0.0f, true, {0.92f, 0.92f, 0.9f, 1.0f}, 0.2f, 0.8f},
    {"Rim_Disc", 3, 0.05f, 0.1f, 0.0f, false, {0.55f, 0.32f, 0.18f, 1.0f}, 0.9f, 0.7f},
};

const Words kNames[GarageRims::kCount] = {{"Star", "نجمة"},       {"Mesh", "شبكة"},    {"Deep dish", "صحن عميق"},
                                          {"Turbine", "توربين"}, {"Split six", "ستة مزدوجة"}, {"Disc", "قرص"}};

// The face height falls as dish grows: with w at 0.1, Rim_Star's dish of 0.2 puts it at 0.04,
// while Rim_DeepDish's 0.85 puts it at -0.025, behind the middle of the rim.
MeshData Build(const RimDesign& design) {
    // Turned about Y (the axle) first, then laid along X.
    const float r = kRadius, w = kWidth * 0.5f, face = w * (0.6f - design.dish);
    std::vector<glm::vec2> profile = {{0.0f, -w * 0.5f}, {r * 0.96f, -w * 0.8f}, {r, -w * 0.7f}, {r, w * 0.75f},
                                      {r * 0.92f, w * 0.9f}, {r * 0.86f, face}, {r * 0.3f, face}, {0.0f, face + 0.01f}};
    // Indices 5 and 6 are the outer and inner ends of the flat face, so they must follow any
    // change to the profile. For Rim_Disc they rise from 0.05 to 0.07 and 0.072.
    if (std::string(design.name) == "Rim_Disc") profile[5] = {r * 0.86f, w * 0.7f}, profile[6] = {r * 0.3f, w * 0.72f};
    MeshData rim = MeshBuilder::Lathe(profile, 28);
    const float length = r * 0.8f;
    MeshData spoke = MeshBuilder::BevelledBox({design.spokeWidth, 0.03f, length}, 0.008f, 1);
    const int count = std::max(design.spokes, 1);
    for (int k = 0; k < count; ++k) {
        float angle = 360.0f * static_cast<float>(k) / static_cast<float>(count);
        // A single spoke uses only the first entry, 0. A pair uses both, so Rim_SplitSix gets
        // spokes at -7 and 7 degrees, then at 53 and 67, twelve in all.
        const float splits[2] = {design.pairs ? -7.0f : 0.0f, 7.0f};
        for (int n = 0; n < (design.pairs ? 2 : 1); ++n) {
            const float split = splits[n];
            // The right-hand pose applies first: it leans the spoke about its own length and moves
            // it out from the axle, and only then does the left-hand pose turn it to its place
            // around the rim.
            glm::mat4 place = MeshTools::Pose(glm::vec3(0.0f), glm::vec3(0.0f, angle + split, 0.0f)) *
                              MeshTools::Pose({0.0f, face + 0.015f, 0.5f * length + 0.03f}, glm::vec3(0.0f, 0.0f, design.twist));
            rim.Append(spoke, place);
        }
    }
    rim.Append(MeshBuilder::Cylinder(0.05f, 0.05f, 16), MeshTools::Pose({0.0f, face + 0.02f, 0.0f}));
    MeshData out;
    out.Append(rim, MeshTools::AlongX());
    return out;
}

// The run's rim templates, kept as a service so that every visit to the garage shares them.
struct RimTemplates {
    std::vector<Ref<GameObject>> rims;
};

} // namespace

std::vector<std::shared_ptr<Mesh>> GarageRims::PrepareMeshes() {
    // Made once per process; later garage loads reuse them.
    static std::mutex mutex;
    static std::vector<std::shared_ptr<Mesh>> built;
    // Held while the meshes are built, so a second caller waits and then receives the finished
    // list instead of building its own.
    std::lock_guard<std::mutex> lock(mutex);
    if (built.empty())
        for (const RimDesign& design : kDesigns) built.push_back(Mesh::Make(Build(design), design.name));
    return built;
}

Words GarageRims::NameOf(int index) { return index >= 0 && index < kCount ? kNames[index] : Words{"", ""}; }

std::vector<Ref<GameObject>> GarageRims::Templates(Engine& engine, const std::vector<std::shared_ptr<Mesh>>& meshes) {
    // Once the templates exist, the meshes argument is ignored and the stored list is returned.
    if (auto* made = engine.GetServices().Get<RimTemplates>()) return made->rims;
    std::vector<Ref<GameObject>> rims;
    for (std::size_t i = 0; i < meshes.size() && i < static_cast<std::size_t>(kCount); ++i) {
        const RimDesign& design = kDesigns[i];
        GameObject& rim = engine.CreateTemplate(design.name);
        auto finish = Material::Standard(design.colour, design.metallic, design.glossiness);
        finish->name = design.name;
        rim.AddComponent<MeshRenderer>(meshes[i], finish);
        FittedRim& fitted = rim.AddComponent<FittedRim>();
        Bounds bounds = meshes[i]->LocalBounds();
        // Measured after the turn onto X, so height gives the radius and x the width. The lathed
        // profile runs from -0.08 to 0.09, about 0.17 wide and not kWidth's 0.2.
        fitted.designRadius = 0.5f * (bounds.max.y - bounds.min.y);
        fitted.designWidth = bounds.max.x - bounds.min.x;
        rims.emplace_back(rim);
    }
    auto made = std::make_shared<RimTemplates>();
    made->rims = rims;
    engine.GetServices().Set<RimTemplates>(made);
    return rims;
}

} // namespace vornask
