#pragma once
// CarLineup: the game's cars, "Car_0" to "Car_10", in the one order the garage and every
// drive scene list them (a car's position is its car index). The designs are read once a
// process from the car files (assets/cars/*.json, CarLoader) on first use; a file that
// does not read is logged as an error once and its car left out, and the game refuses to
// start when no car reads at all (GameApp).
//
// Two steps, as a scene recipe needs them:
//   Meshes()          every car's meshes; built once per process, thread-safe, so a
//                     scene's Prepare step calls it on its worker thread;
//   Templates(engine) the car templates of this run, built on the main thread the first
//                     time a scene asks and shared by every later scene of the run.
#include <memory>
#include <vector>

#include "content/cars/CarMeshSet.h"
#include "content/cars/CarDesign.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/CarBlueprint.h"

namespace vornask {

class Engine;
class GameObject;

class CarLineup {
public:
    // The cars that read, in car-index order; thread-safe.
    static const std::vector<CarDesign>& Designs();
    static int Count() { return static_cast<int>(Designs().size()); }
    // The physics and drivetrain of a car, from its design.
    static CarBlueprint Blueprint(const CarDesign& design);
    // Wheel centres at rest with the default suspension (metres, car frame).
    static float WheelCentreY(const CarDesign& design);

    using MeshList = std::vector<CarMeshSet>;
    static std::shared_ptr<const MeshList> Meshes();
    // The templates, in line-up order (meshes from Meshes()).
    static std::vector<Ref<GameObject>> Templates(Engine& engine, const std::shared_ptr<const MeshList>& meshes);
};

} // namespace vornask
