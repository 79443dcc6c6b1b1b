/*
 * Makes pedestrian templates on demand and keeps them in a service on the engine, so later
 * requests for the same size and look get the same object. Get looks up the pair and calls Build
 * on a miss; Build calls Figure twice, once for the animated figure and once for the ragdoll, and
 * then wires both to the switcher on the root. Figure, PedestrianMotion and RagdollOf agree on one
 * bone order, and a change to it must be made in all three.
 */
#include "content/people/PedestrianTemplates.h"

#include <cmath>
#include <map>
#include <tuple>

#include "content/people/PedestrianMotion.h"
#include "drive/RagdollSwitcher.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RagdollBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace vornask {
namespace {

// The run's templates and the cloth and skin materials they share, as a service.
struct PedestrianTemplateSet {
    // Keyed by size and look after Get has wrapped both into range.
    std::map<std::pair<std::size_t, std::size_t>, Ref<GameObject>> templates;
    std::map<std::tuple<float, float, float>, std::shared_ptr<Material>> materials;
    Engine* engine = nullptr;
};

// The set is created at first use and handed to the engine's services, which keep it for later
// calls.
PedestrianTemplateSet& Set(Engine& engine) {
    if (auto* set = engine.GetServices().Get<PedestrianTemplateSet>()) return *set;
    auto set = std::make_shared<PedestrianTemplateSet>();
    set->engine = &engine;
    engine.GetServices().Set<PedestrianTemplateSet>(set);
    return *set;
}

// Appends the new bone to `bones`, so the order of calls to this function decides each bone's
// index.
GameObject& Bone(GameObject& parent, const char* name, const glm::vec3& at, const std::shared_ptr<Mesh>& mesh,
                 const std::shared_ptr<Material>& material, std::vector<GameObject*>& bones) {
    GameObject& bone = parent.CreateChild(name);
    bone.GetTransform().SetLocalPosition(at);
    bone.AddComponent<MeshRenderer>(mesh, material);
    bones.push_back(&bone);
    return bone;
}

constexpr float kMass = 70.0f;          // kg, a person of kAverageHeight
constexpr float kAverageHeight = 1.75f; // metres
constexpr float kArmsOut = 14.0f;        // degrees the ragdoll's arms rest away from its sides

// The bones in PedestrianMotion's order, with the hand and foot markers below the lower limbs.
RagdollBones RagdollOf(const std::vector<GameObject*>& bones) {
    // Indexes without a check: `bones` must hold the full set that Figure produces.
    RagdollBones r;
    r.pelvis = bones[PedestrianMotion::Pelvis];
    r.chest = bones[PedestrianMotion::Chest];
    r.head = bones[PedestrianMotion::Head];
    r.leftUpperArm = bones[PedestrianMotion::UpperArmL];
    r.leftLowerArm = bones[PedestrianMotion::LowerArmL];
    r.rightUpperArm = bones[PedestrianMotion::UpperArmR];
    r.rightLowerArm = bones[PedestrianMotion::LowerArmR];
    r.leftUpperLeg = bones[PedestrianMotion::UpperLegL];
    r.leftLowerLeg = bones[PedestrianMotion::LowerLegL];
    r.rightUpperLeg = bones[PedestrianMotion::UpperLegR];
    r.rightLowerLeg = bones[PedestrianMotion::LowerLegR];
    r.leftHand = r.leftLowerArm->FindChild("Hand");
    r.rightHand = r.rightLowerArm->FindChild("Hand");
    r.leftFoot = r.leftLowerLeg->FindChild("Foot");
    r.rightFoot = r.rightLowerLeg->FindChild("Foot");
    return r;
}

} // namespace

std::shared_ptr<Material> PedestrianTemplates::Cloth(Engine& engine, const glm::vec4& color) {
    auto& materials = Set(engine).materials;
    // Alpha is not part of the key, so colours that differ only in alpha share the material made
    // first. Since materials are shared, changing one recolours each part that uses it.
    auto key = std::make_tuple(color.r, color.g, color.b);
    auto it = materials.find(key);
    if (it != materials.end()) return it->second;
    auto material = Material::Standard(color, 0.0f, 0.25f);
    material->name = "PedestrianCloth";
    materials.emplace(key, material);
    return material;
}

GameObject& PedestrianTemplates::Figure(GameObject& parent, const std::string& name, const PedestrianParts& parts,
                                        const PedestrianLook& look, std::vector<GameObject*>& bones) {
    Engine& engine = parent.GetEngine();
    const PedestrianBody& b = parts.body;
    auto skin = Cloth(engine, look.skin), top = Cloth(engine, look.top), bottom = Cloth(engine, look.bottom);
    GameObject& figure = parent.CreateChild(name);
    // A vector left over from an earlier figure would shift the indices, which must match
    // PedestrianMotion's enum.
    bones.clear();
    // In PedestrianMotion's order: pelvis, chest, head, left arm, right arm, left leg, right leg.
    GameObject& pelvis = Bone(figure, "Pelvis", b.Hips(), parts.pelvis, bottom, bones);
    GameObject& chest = Bone(pelvis, "Chest", b.Waist(), parts.chest, top, bones);
    GameObject& head = Bone(chest, "Head", b.Neck(), parts.head, skin, bones);
    // Hair and shoes are too small to show in a shadow.
    head.CreateChild("Hair").AddComponent<MeshRenderer>(parts.hair, Cloth(engine, look.hair)).castShadows = false;
    // Left comes first and each upper arm is followed by its lower arm, as in the enum. Left is
    // negative x.
    for (float side : {-1.0f, 1.0f}) {
        const bool leftSide = side < 0.0f;
        GameObject& upper = Bone(chest, leftSide ? "UpperArmL" : "UpperArmR", b.Shoulder(side), parts.upperArm, top, bones);
        Bone(upper, leftSide ? "LowerArmL" : "LowerArmR", {0.0f, -b.UpperArm(), 0.0f}, parts.lowerArm, skin, bones);
    }
    for (float side : {-1.0f, 1.0f}) {
        const bool leftSide = side < 0.0f;
        GameObject& upper = Bone(pelvis, leftSide ? "UpperLegL" : "UpperLegR", b.Hip(side), parts.upperLeg, bottom, bones);
        GameObject& lower = Bone(upper, leftSide ? "LowerLegL" : "LowerLegR", {0.0f, -b.UpperLeg(), 0.0f}, parts.lowerLeg, bottom, bones);
        lower.CreateChild("Shoe").AddComponent<MeshRenderer>(parts.shoe, Cloth(engine, look.shoes)).castShadows = false;
        // An unscaled marker on the lower leg, left out of `bones` like the hair and shoe, because
        // those are not posed by PedestrianMotion.
        lower.CreateChild("Foot").GetTransform().SetLocalPosition({0.0f, -b.LowerLeg() - b.Share(0.02f), 0.0f}); // the sole
    }
    return figure;
}

GameObject& PedestrianTemplates::Get(Engine& engine, const std::shared_ptr<const PedestrianMeshes::List>& meshes,
                                     std::size_t size, std::size_t look) {
    PedestrianTemplateSet& set = Set(engine);
    // Any index is accepted and wraps round: with three sizes, 4 gives size 1. Wrapping comes
    // before the lookup so that equal results share one template. Neither list may be empty, as
    // the remainder would divide by zero.
    size %= meshes->size();
    look %= PedestrianDesign::Looks().size();
    // A first lookup inserts an empty reference, which the next line fills in place.
    Ref<GameObject>& made = set.templates[{size, look}];
    if (!made) made = &Build(engine, (*meshes)[size], size, look);
    return *made;
}

GameObject& PedestrianTemplates::Build(Engine& engine, const PedestrianParts& parts, std::size_t size, std::size_t look) {
    const PedestrianLook& colours = PedestrianDesign::Looks()[look];
    const float height = parts.body.height;
    GameObject& root = engine.CreateTemplate("Pedestrian." + std::to_string(size) + "." + std::to_string(look));
    std::vector<GameObject*> bones;
    // The figure must be a direct child of the root, because PedestrianMotion moves its parent and
    // looks there for the RagdollSwitcher.
    GameObject& figure = Figure(root, "Figure", parts, colours, bones);
    PedestrianMotion& motion = figure.AddComponent<PedestrianMotion>();
    for (GameObject* bone : bones) motion.bones.emplace_back(bone);
    // Must be the height the parts were built for: the motion sets the pelvis to 0.53 of it every
    // frame, the same share as Hips().
    motion.height = height;
    std::vector<GameObject*> ragdollBones;
    // A second set of bones with its own vector, so the animation never poses the ragdoll.
    GameObject& ragdoll = Figure(root, "Ragdoll", parts, colours, ragdollBones);
    ragdoll.SetActive(false);
    // Its rest pose holds the arms a little away from the body, so that no part begins
    // inside another when the bodies wake.
    ragdollBones[PedestrianMotion::UpperArmL]->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -kArmsOut});
    // The signs mirror each other because a positive turn about z swings a hanging arm towards +x,
    // the right side. At 1.75 m an arm is about 0.64 m long, so 14 degrees moves the fingertips
    // some 0.15 m out.
    ragdollBones[PedestrianMotion::UpperArmR]->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, kArmsOut});
    // Dynamic while inactive: it falls the moment the pedestrian is hit and it is switched on.
    RagdollBones joints = RagdollOf(ragdollBones);
    RagdollSettings settings;
    settings.kinematic = false;
    // Mass grows with the cube of the height, as volume does: 1.75 m gives 70 kg, 1.60 m about
    // 53.5 kg.
    settings.totalMass = kMass * std::pow(height / kAverageHeight, 3.0f);
    // A failure is only logged; the template is still returned and Get keeps it, so the build is
    // not tried again while that template lives.
    if (Ragdoll made = RagdollBuilder::Build(ragdoll, joints, settings); !made)
        Log::Error("Pedestrian ", root.Name(), " has no ragdoll: ", made.error);
    // The centre is raised by half the height because the root is at the feet. At 1.75 m the box
    // is about 0.6 m wide and deep and reaches from 0 to 1.75 m.
    root.AddComponent<BoxCollider>(glm::vec3(0.34f * height, height, 0.34f * height), glm::vec3(0.0f, 0.5f * height, 0.0f)).isTrigger = true;
    RagdollSwitcher& switcher = root.AddComponent<RagdollSwitcher>();
    switcher.NoramlPed = &figure;
    switcher.RagdollPed = &ragdoll;
    return root;
}

} // namespace vornask
