#pragma once
// PedestrianTemplates: the run's pedestrian templates, one per size and colouring, made on
// the main thread when a drive first needs them and shared by every later drive. A
// template "Pedestrian.<size>.<look>" holds:
//   RagdollSwitcher and its box trigger (the size of the person) on the root;
//   Figure      (NoramlPed) the animated figure, PedestrianMotion on it, and its bones
//               Pelvis/Chest/Head(/Hair), Chest/UpperArmL/LowerArmL, .../UpperArmR/LowerArmR,
//               Pelvis/UpperLegL/LowerLegL(/Shoe), .../UpperLegR/LowerLegR(/Shoe), each
//               bone drawing its part;
//   Ragdoll     (RagdollPed, inactive) the same figure made a ragdoll of eleven bodies
//               and their joints (RagdollBuilder), dynamic: it falls as soon as it is
//               switched on. Hand and Foot objects mark where the lower limbs end.
// The root's origin is at the feet. Copies share the meshes and materials.
#include <memory>

#include "content/people/PedestrianMeshes.h"

namespace vornask {

class Engine;
class GameObject;
class Material;
class PedestrianMotion;

class PedestrianTemplates {
public:
    static GameObject& Get(Engine& engine, const std::shared_ptr<const PedestrianMeshes::List>& meshes, std::size_t size,
                           std::size_t look);
    // The figure's bone hierarchy under `parent`, drawn in `look`; its bones in
    // PedestrianMotion's order.
    static GameObject& Figure(GameObject& parent, const std::string& name, const PedestrianParts& parts,
                              const PedestrianLook& look, std::vector<GameObject*>& bones);

private:
    static GameObject& Build(Engine& engine, const PedestrianParts& parts, std::size_t size, std::size_t look);
    static std::shared_ptr<Material> Cloth(Engine& engine, const glm::vec4& color);
};

} // namespace vornask
