/*
 * Builds one template object per model and paint, complete with colliders, navigation agent,
 * driving components and drawn parts. Get does this on the first call of a run and keeps the
 * result in the engine's services; later calls return the stored list and ignore the meshes passed
 * in. Build depends on Get having registered the set, since it takes the shared materials from
 * there. Each root has its origin on the road, and everything solid or visible is raised from it
 * by the design's OriginHeight.
 */
#include "content/traffic/TrafficTemplates.h"

#include "content/cars/CarMaterials.h"
#include "content/traffic/TrafficYield.h"
#include "drive/CustomAI.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/MeshRenderer.h"

namespace vornask {
namespace {

constexpr float kCruise = 9.0f;       // m/s until the drive sets each car's own
constexpr float kAcceleration = 4.0f; // m/s², speeding up and braking
constexpr float kTurnRate = 90.0f;    // degrees a second

// The run's templates, kept as a service so that every drive of the run shares them.
struct TrafficTemplateSet {
    // Ordered by model, then paint; each entry carries both indices, which count the same way as
    // model and paint in a TrafficCarPlan.
    std::vector<TrafficTemplate> templates;
    CarMaterials shared;
};

// Small parts (lamps, plates, chrome, hubs) cast no shadow: a traffic car's shadow is its
// body's and its wheels', and the shadow pass skips the rest. A part with a far copy
// draws it beyond `farDistance` (TrafficModelMeshes).
void Part(GameObject& body, const char* name, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
          bool castShadows = true, const std::shared_ptr<Mesh>& farMesh = nullptr, float farDistance = 0.0f) {
    // TrafficMeshes leaves a mesh null when the model has no triangles for that part, and such a
    // part gets no child object.
    if (!mesh) return;
    MeshRenderer& renderer = body.CreateChild(name).AddComponent<MeshRenderer>(mesh, material);
    renderer.castShadows = castShadows;
    renderer.farMesh = farMesh;
    renderer.farDistance = renderer.farMesh ? farDistance : 0.0f;
}

} // namespace

std::vector<TrafficTemplate> TrafficTemplates::Get(Engine& engine, const std::shared_ptr<const TrafficMeshes::List>& meshes) {
    if (auto* made = engine.GetServices().Get<TrafficTemplateSet>()) return made->templates;
    auto made = std::make_shared<TrafficTemplateSet>();
    made->shared = CarMaterials::Make();
    // Registered before the loop because Build looks the set up to reach the shared materials;
    // they must be made by then too.
    engine.GetServices().Set<TrafficTemplateSet>(made);
    const auto& designs = TrafficDesign::Table();
    // The mesh list follows the table's order, so one index serves both.
    for (std::size_t m = 0; m < designs.size() && m < meshes->size(); ++m)
        for (std::size_t p = 0; p < designs[m].paints.size(); ++p)
            made->templates.push_back({&Build(engine, designs[m], p, (*meshes)[m]), m, p});
    return made->templates;
}

// `paint` must be a valid index into the design's paints; it picks the coat and ends the
// template's name, as in "Van.2".
GameObject& TrafficTemplates::Build(Engine& engine, const TrafficDesign& design, std::size_t paint, const TrafficModelMeshes& meshes) {
    const CarMaterials& shared = engine.GetServices().Get<TrafficTemplateSet>()->shared;
    GameObject& root = engine.CreateTemplate(design.model + "." + std::to_string(paint));
    root.SetTag("Traffic");
    // Wheel centres lie at WheelCentreY in the body's frame; adding OriginHeight puts them one
    // wheel radius above the root, so the tyres touch the road at height 0. The boxes come in the
    // same body frame and need the same lift.
    const glm::vec3 raised(0.0f, design.OriginHeight(), 0.0f);
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.mass = design.mass;
    root.AddComponent<BoxCollider>(meshes.bodySize, meshes.bodyCentre + raised);
    root.CreateChild("Cabin").AddComponent<BoxCollider>(meshes.cabinSize, meshes.cabinCentre + raised);
    NavMeshAgent& agent = root.AddComponent<NavMeshAgent>();
    // A bus, with a share of 0.8, starts at 0.8 * 9 = 7.2 m/s.
    agent.speed = design.speedShare * kCruise;
    agent.acceleration = kAcceleration;
    agent.angularSpeed = kTurnRate;
    agent.radius = kAgentRadius;
    // The top of the cabin box above the road: its centre plus half its height, plus the lift.
    agent.height = meshes.cabinCentre.y + 0.5f * meshes.cabinSize.y + design.OriginHeight();
    root.AddComponent<CustomAI>();
    TrafficYield& yield = root.AddComponent<TrafficYield>();
    // Starts equal to the agent's speed, so both hold the same cruising pace until the drive sets
    // the car's own.
    yield.cruise = agent.speed;
    yield.halfLength = 0.5f * design.shape.length;
    yield.halfWidth = 0.5f * design.shape.width;

    // The coat is made for this template alone; the other parts use the run's shared materials.
    auto coat = CarMaterials::Paint(design.paints[paint], design.metallic, design.glossiness);
    GameObject& look = root.CreateChild("Body");
    // The parts' meshes are in the body's frame, so lifting this one parent raises them all to
    // match the colliders.
    look.GetTransform().SetLocalPosition(raised);
    const float far = TrafficModelMeshes::kFarDistance;
    Part(look, "Paint", meshes.paint, coat, true, meshes.paintFar, far);
    Part(look, "Glass", meshes.glass, shared.solidGlass, true, meshes.glassFar, far); // no cabin behind it
    Part(look, "Trim", meshes.trim, shared.trim, true, meshes.trimFar, far);
    Part(look, "Chrome", meshes.chrome, shared.chrome, false);
    Part(look, "HeadLamps", meshes.headLamp, shared.headLamp, false);
    Part(look, "TailLamps", meshes.tailLamp, shared.tailLamp, false);
    Part(look, "Plates", meshes.plate, shared.plate, false);
    // Wheels keep their full mesh out to 100 m, against 30 m for the shells.
    Part(look, "Wheels", meshes.wheels, shared.tyre, true, meshes.wheelsFar, TrafficModelMeshes::kFarWheelDistance);
    Part(look, "Hubs", meshes.hubs, shared.rim, false);
    return root;
}

} // namespace vornask
