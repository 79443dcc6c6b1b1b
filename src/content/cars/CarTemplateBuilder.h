#pragma once
// CarTemplateBuilder: makes one car template from its design, meshes and materials. On top
// of what CarBuilder makes (body and cabin colliders, COM, wheel colliders with their
// VehicleWheels, the wheel models the VehicleWheels pose, the Rigidbody and the
// VehicleController), a template holds:
//   Body/...            the intact body, a MeshRenderer per material (Body/Paint is the
//                       garage's BodyRenderer)
//   DamagedBody/...     the wrecked body, inactive (DamagedBody/Paint: DestroyedBodyRenderer)
//   WheelModels/XX/Tyre, Brake, RimMount/Rim
//                       RimMount is the mount the garage puts rims under: it faces the
//                       wheel's outside, so a rim made with its face toward +X fits any
//                       wheel; "Rim" is the car's own rim
//   WheelSmokes/SmokeRL, SmokeRR    the rear tyre smoke (inactive until a drift)
//   NitroL, NitroR      nitro trails tagged "trials" (not emitting)
//   All Audio Sources/EngineSound, TyreSqueal, Impacts
// and the components carcollide, CollisionDetectionToughness, CarBodiesHolder,
// CarAttributes, CarSoundDriver and SkidMarker on the root, tagged "Player".
#include "content/cars/CarMaterials.h"
#include "content/cars/CarMeshSet.h"
#include "content/cars/CarDesign.h"

namespace vornask {

class Engine;
class GameObject;
class MeshRenderer;
struct CarParts;

class CarTemplateBuilder {
public:
    static GameObject& Build(Engine& engine, const CarDesign& design, const CarMeshSet& meshes, const CarMaterials& shared);

private:
    // The body's parts under `holder`; returns the paint's renderer.
    static MeshRenderer* AddBody(GameObject& holder, const CarMeshSet::Body& body, const CarMaterials& shared,
                                 const std::shared_ptr<Material>& paint, bool wrecked);
    static void AddWheels(const CarParts& parts, const CarMeshSet& meshes, const CarMaterials& shared,
                          std::vector<Ref<GameObject>>& mounts);
    static void AddSmoke(GameObject& root, const CarDesign& design, float groundY);
    static void AddNitroTrails(GameObject& root, const CarDesign& design);
    static void AddSounds(GameObject& root, const CarDesign& design);
};

} // namespace vornask
