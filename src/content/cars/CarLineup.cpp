#include "content/cars/CarLineup.h"

#include <algorithm>
#include <mutex>

#include "content/cars/CarLoader.h"
#include "content/cars/CarMaterials.h"
#include "content/cars/CarTemplateBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace vornask {
namespace {

// The run's templates, kept as a service so that every scene of the run shares them.
struct LineupTemplates {
    std::vector<Ref<GameObject>> cars;
};

// Each file left out is one error line; what to do without any car is the caller's call.
std::vector<CarDesign> ReadLineup() {
    CarFolderLoad load = CarLoader::LoadFolder(CarLoader::CarFolder());
    for (const std::string& error : load.errors) Log::Error("Car line-up: ", error);
    return std::move(load.designs);
}

} // namespace

const std::vector<CarDesign>& CarLineup::Designs() {
    static const std::vector<CarDesign> designs = ReadLineup();
    return designs;
}

CarBlueprint CarLineup::Blueprint(const CarDesign& design) {
    const CarShape& shape = design.shape;
    const CarHandling& handling = design.handling;
    CarBlueprint blueprint = CarBlueprint::TestCar();
    blueprint.name = design.name;
    blueprint.tag = "Player";
    blueprint.mass = handling.mass;
    blueprint.bodySize = {shape.width * 0.96f, 0.55f, shape.length * 0.96f};
    // The cabin box spans the roof; an open car keeps a low box over its seats.
    if (shape.roofLine.size() >= 4) {
        float rear = shape.roofLine[1].x, front = shape.roofLine[shape.roofLine.size() - 2].x, roof = 0.0f;
        for (const glm::vec2& p : shape.roofLine) roof = std::max(roof, p.y);
        float halfLength = 0.5f * shape.length;
        blueprint.cabinSize = {shape.width * shape.tumblehome * 0.95f, std::max(roof - 0.275f, 0.1f),
                               (front - rear) * halfLength + 0.5f};
        blueprint.cabinOffset = 0.5f * (front + rear) * halfLength;
    } else {
        blueprint.cabinSize = {shape.width * 0.7f, 0.2f, 1.2f};
        blueprint.cabinOffset = -0.3f;
    }
    blueprint.wheelbase = shape.wheelbase;
    blueprint.frontTrack = shape.track;
    blueprint.rearTrack = shape.track;
    blueprint.wheelRadius = shape.wheelRadius;
    blueprint.suspensionDistance = design.garage.defaultSuspension;
    blueprint.Apply(handling);
    return blueprint;
}

float CarLineup::WheelCentreY(const CarDesign& design) {
    CarBlueprint blueprint = Blueprint(design);
    // Each wheel's compression at rest: the springs' rest compression, or what the weight
    // squeezes an unloaded spring by.
    float compression = blueprint.staticCompression > 0.0f ? blueprint.staticCompression
                                                           : blueprint.WheelLoad(true) / blueprint.spring;
    return blueprint.mountHeight - std::max(0.0f, blueprint.suspensionDistance - compression);
}

std::shared_ptr<const CarLineup::MeshList> CarLineup::Meshes() {
    static std::mutex mutex;
    static std::shared_ptr<const MeshList> built;
    std::lock_guard<std::mutex> lock(mutex);
    if (!built) {
        auto list = std::make_shared<MeshList>();
        const auto& designs = Designs();
        for (std::size_t i = 0; i < designs.size(); ++i)
            list->push_back(CarMeshSet::Build(designs[i], WheelCentreY(designs[i]), static_cast<std::uint32_t>(i * 7 + 3)));
        built = std::move(list);
    }
    return built;
}

std::vector<Ref<GameObject>> CarLineup::Templates(Engine& engine, const std::shared_ptr<const MeshList>& meshes) {
    if (auto* made = engine.GetServices().Get<LineupTemplates>()) return made->cars;
    auto made = std::make_shared<LineupTemplates>();
    CarMaterials shared = CarMaterials::Make();
    const auto& designs = Designs();
    for (std::size_t i = 0; i < designs.size() && i < meshes->size(); ++i)
        made->cars.emplace_back(&CarTemplateBuilder::Build(engine, designs[i], (*meshes)[i], shared));
    engine.GetServices().Set<LineupTemplates>(made);
    return made->cars;
}

} // namespace vornask
