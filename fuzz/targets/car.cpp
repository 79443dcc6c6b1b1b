// A car file: the loader either refuses it with a CarError or returns a car whose
// physics set-up and body come out finite, every body vertex within reach of the car's
// own size: whatever a file says, it cannot build a car the physics or the renderer
// choke on.
#include <cmath>

#include "FuzzTarget.h"
#include "content/cars/CarBodyMesher.h"
#include "content/cars/CarLineup.h"
#include "content/cars/CarLoader.h"

namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Every vertex finite and inside a box a metre larger than the car all round.
bool InReach(const vornask::MeshData& mesh, const vornask::CarShape& shape) {
    for (const vornask::Vertex& v : mesh.vertices) {
        if (!Finite(v.position) || !Finite(v.normal)) return false;
        if (std::abs(v.position.x) > 0.5f * shape.width + 1.0f || std::abs(v.position.z) > 0.5f * shape.length + 1.0f ||
            std::abs(v.position.y) > 4.0f)
            return false;
    }
    return true;
}

} // namespace

VORNASK_FUZZ_TARGET(car) {
    using namespace vornask;
    CarDesign design;
    try {
        design = CarLoader::Parse(std::string(input), "fuzz.json");
    } catch (const CarError&) {
        return;
    }
    FuzzCheck(CarLoader::IndexOf(design.name) >= 0);
    const CarBlueprint blueprint = CarLineup::Blueprint(design);
    FuzzCheck(std::isfinite(blueprint.tuning.finalDrive) && blueprint.tuning.finalDrive > 0.0f);
    FuzzCheck(std::isfinite(blueprint.damper) && Finite(blueprint.centreOfMass) && Finite(blueprint.cabinSize));
    const float wheelY = CarLineup::WheelCentreY(design);
    FuzzCheck(std::isfinite(wheelY));
    const CarBodyParts parts = CarBodyMesher(design.shape, wheelY, LoftDetail::Coarse()).Build();
    FuzzCheck(!parts.paint.vertices.empty());
    for (const MeshData* mesh : {&parts.paint, &parts.glass, &parts.trim, &parts.chrome, &parts.interior})
        FuzzCheck(InReach(*mesh, design.shape));
}
