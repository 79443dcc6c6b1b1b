#pragma once
// TrafficTemplates: the run's traffic car templates, one per model and paint, made on the
// main thread the first time a drive asks and shared by every later drive of the run.
// A template "<model>.<paint>" (say "Van.1") is tagged "Traffic" and holds:
//   a kinematic Rigidbody with a BoxCollider round the lower body, and its child
//   Cabin (a BoxCollider round the cabin or load box): the player's car hits it as it
//   would a wall, and it never yields to a push;
//   a NavMeshAgent that moves it over the drive's navigation mesh, CustomAI that keeps
//   it heading +Z, and TrafficYield that holds it for the player's car and keeps it
//   behind the car in front;
//   Body/Paint, Glass, Trim, Chrome, HeadLamps, TailLamps, Plates, Wheels, Hubs
//   (renderers), raised so that the wheels stand on the road: the template's origin is
//   on the road, where its navigation agent keeps it.
// Copies share the meshes and materials of their template.
#include <memory>
#include <vector>

#include "content/traffic/TrafficMeshes.h"
#include "platform/core/Ref.h"

namespace vornask {

class Engine;
class GameObject;

struct TrafficTemplate {
    Ref<GameObject> object;
    std::size_t model = 0; // index in TrafficDesign::Table()
    std::size_t paint = 0;
};

class TrafficTemplates {
public:
    static constexpr float kAgentRadius = 1.0f; // metres: the room a car keeps (the mesh is built for it)

    // Every template, model by model and paint by paint.
    static std::vector<TrafficTemplate> Get(Engine& engine, const std::shared_ptr<const TrafficMeshes::List>& meshes);

private:
    static GameObject& Build(Engine& engine, const TrafficDesign& design, std::size_t paint, const TrafficModelMeshes& meshes);
};

} // namespace vornask
