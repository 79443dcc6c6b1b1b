/*
 * Turns the body proportions for one height into nine meshes, each modelled around its own bone's
 * origin so that the bone's transform alone places it. Build works on a single height, with Limb
 * and Placed shaping the pieces. Get runs Build over the design's heights once and hands the same
 * read-only list to later callers.
 */
#include "content/people/PedestrianMeshes.h"

#include <mutex>

#include "content/cars/MeshTools.h"
#include "platform/render/MeshBuilder.h"

namespace vornask {
namespace {

constexpr int kLimbSegments = 7;

// A limb `length` metres long hanging from its joint at the origin, `top` metres thick
// (radius) at the joint and `bottom` at its far end, both ends closed.
MeshData Limb(float length, float top, float bottom) {
    // The rounded end takes 2 cm, or a fifth of a very short limb, so the two middle rings cannot
    // cross. A 0.05 m limb gets 0.01 m.
    const float cap = std::min(0.02f, 0.2f * length);
    MeshData limb;
    // The profile runs as radius and height from the far end at 0 up to the joint at `length`; the
    // shift down then puts the joint at the origin.
    limb.Append(MeshBuilder::Lathe({{0.0f, 0.0f}, {bottom, cap}, {top, length - cap}, {0.0f, length}}, kLimbSegments),
                MeshTools::Pose({0.0f, -length, 0.0f}));
    return limb;
}

MeshData Placed(const MeshData& piece, const glm::vec3& at, const glm::vec3& scale = glm::vec3(1.0f)) {
    MeshData out;
    out.Append(piece, MeshTools::Pose(at, glm::vec3(0.0f), scale));
    return out;
}

} // namespace

std::size_t PedestrianParts::TriangleCount() const {
    std::size_t count = 0;
    // Parts without a mesh are skipped. An arm or leg mesh counts once here though a figure draws
    // it twice.
    for (const auto* mesh : {&pelvis, &chest, &head, &hair, &upperArm, &lowerArm, &upperLeg, &lowerLeg, &shoe})
        if (*mesh) count += (*mesh)->TriangleCount();
    return count;
}

PedestrianParts PedestrianMeshes::Build(float height) {
    PedestrianParts p;
    p.body.height = height;
    const PedestrianBody& b = p.body;
    // The name carries whole centimetres, so 1.75 m gives "Pedestrian175".
    const std::string name = "Pedestrian" + std::to_string(static_cast<int>(height * 100.0f));
    const glm::vec3 chest = b.ChestSize();
    p.pelvis = Mesh::Make(MeshBuilder::Box(b.PelvisSize()), name + "Pelvis");
    // The chest narrows to the waist: a box over a shorter, slimmer one.
    MeshData torso = Placed(MeshBuilder::Box({chest.x, 0.6f * chest.y, chest.z}), {0.0f, 0.68f * chest.y, 0.0f});
    torso.Append(MeshBuilder::Box({0.85f * chest.x, 0.45f * chest.y, 0.9f * chest.z}), MeshTools::Pose({0.0f, 0.24f * chest.y, 0.0f}));
    p.chest = Mesh::Make(std::move(torso), name + "Chest");
    const float r = b.HeadRadius();
    MeshData head = Placed(MeshBuilder::Sphere(r, 8, 6), {0.0f, 1.35f * r, 0.0f}, {0.9f, 1.1f, 1.0f});
    head.Append(MeshBuilder::Cylinder(0.45f * r, 0.6f * r, 6), MeshTools::Pose({0.0f, 0.2f * r, 0.0f})); // the neck
    p.head = Mesh::Make(std::move(head), name + "Head");
    // Hair: a cap over the top and back of the head.
    p.hair = Mesh::Make(Placed(MeshBuilder::Sphere(1.1f * r, 8, 5), {0.0f, 1.62f * r, -0.16f * r}, {0.96f, 0.9f, 1.0f}), name + "Hair");
    p.upperArm = Mesh::Make(Limb(b.UpperArm(), 1.15f * b.ArmRadius(), b.ArmRadius()), name + "UpperArm");
    p.lowerArm = Mesh::Make(Limb(b.LowerArm(), b.ArmRadius(), 0.8f * b.ArmRadius()), name + "LowerArm");
    p.upperLeg = Mesh::Make(Limb(b.UpperLeg(), 1.15f * b.LegRadius(), 0.85f * b.LegRadius()), name + "UpperLeg");
    p.lowerLeg = Mesh::Make(Limb(b.LowerLeg(), 0.85f * b.LegRadius(), 0.55f * b.LegRadius()), name + "LowerLeg");
    // The ankle lies 0.02 of the height above the ground (0.53 - 0.03 - 0.245 - 0.235), half the
    // shoe's 0.04, so the sole meets the ground.
    p.shoe = Mesh::Make(Placed(MeshBuilder::Box({b.Share(0.055f), b.Share(0.04f), b.Share(0.14f)}), {0.0f, -b.LowerLeg(), b.Share(0.03f)}),
                        name + "Shoe");
    return p;
}

std::shared_ptr<const PedestrianMeshes::List> PedestrianMeshes::Get() {
    static std::mutex mutex;
    static std::shared_ptr<const List> built;
    // The lock is held through the whole build, so a second caller waits and gets the finished
    // list.
    std::lock_guard<std::mutex> lock(mutex);
    if (!built) {
        auto list = std::make_shared<List>();
        for (float height : PedestrianDesign::Heights()) list->push_back(Build(height));
        built = std::move(list);
    }
    return built;
}

} // namespace vornask
