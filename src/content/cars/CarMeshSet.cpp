/*
 * Turns one car design into its meshes. The body mesher returns one set of geometry for each
 * material, and each set becomes two meshes: one as built and one pushed through a single shared
 * DentSet. Both bodies therefore start from the same geometry and are dented by the same seed and
 * box. The wheel meshes take only sizes from the shape, are never dented, and are made once close
 * and once far.
 */
#include "content/cars/CarMeshSet.h"

#include <algorithm>

#include "content/cars/CarBodyMesher.h"
#include "content/cars/CarDamage.h"
#include "content/cars/WheelMesher.h"

namespace vornask {
namespace {

// Both bodies of one part: as built and as wrecked.
void Pair(const MeshData& part, const DentSet& dents, const std::string& name, std::shared_ptr<Mesh>& intact,
          std::shared_ptr<Mesh>& damaged) {
    // The damaged mesh is made from the undented part, so neither mesh depends on the other.
    intact = Mesh::Make(part, name);
    damaged = Mesh::Make(CarDamage::Dented(part, dents), name + "Wrecked");
}

} // namespace

CarMeshSet CarMeshSet::Build(const CarDesign& design, float wheelCentreY, std::uint32_t dentSeed) {
    const CarShape& shape = design.shape;
    CarBodyMesher mesher(shape, wheelCentreY);
    CarBodyParts parts = mesher.Build();

    // An open car has an empty roofLine, so the mesher's own height stands alone; otherwise the
    // highest point of the line can raise it.
    float roof = mesher.RoofAt(0.0f);
    for (const glm::vec2& p : shape.roofLine) roof = std::max(roof, p.y);
    DentSet dents;
    // The box the dents are measured in runs from the sill to the highest point. With a sill at
    // -0.24 and a roof at 0.86 its centre is at 0.31 and its half height is 0.55.
    dents.bodyCentre = glm::vec3(0.0f, 0.5f * (shape.sill + roof), 0.0f);
    dents.halfSize = glm::vec3(0.5f * shape.width, 0.5f * (roof - shape.sill), 0.5f * shape.length);
    dents.seed = dentSeed;

    const std::string name = design.name;
    CarMeshSet set;
    Pair(parts.paint, dents, name + "Paint", set.intact.paint, set.damaged.paint);
    Pair(parts.glass, dents, name + "Glass", set.intact.glass, set.damaged.glass);
    Pair(parts.trim, dents, name + "Trim", set.intact.trim, set.damaged.trim);
    Pair(parts.chrome, dents, name + "Chrome", set.intact.chrome, set.damaged.chrome);
    Pair(parts.headLamp, dents, name + "HeadLamp", set.intact.headLamp, set.damaged.headLamp);
    Pair(parts.tailLamp, dents, name + "TailLamp", set.intact.tailLamp, set.damaged.tailLamp);
    Pair(parts.reverseLamp, dents, name + "ReverseLamp", set.intact.reverseLamp, set.damaged.reverseLamp);
    Pair(parts.plate, dents, name + "Plate", set.intact.plate, set.damaged.plate);
    Pair(parts.interior, dents, name + "Interior", set.intact.interior, set.damaged.interior);

    // The default shape gives 0.34 * 0.68 = 0.231 m. The tyre below is given 98% of this, about
    // 0.227 m, while the rim and brake get the full value.
    const float rimRadius = shape.wheelRadius * shape.rimShare;
    const auto wheel = [&](WheelDetail detail, const std::string& suffix, std::shared_ptr<Mesh>& tyre,
                           std::shared_ptr<Mesh>& rim, std::shared_ptr<Mesh>& brake) {
        tyre = Mesh::Make(WheelMesher::Tyre(shape.wheelRadius, shape.tyreWidth, rimRadius * 0.98f, detail), name + "Tyre" + suffix);
        rim = Mesh::Make(WheelMesher::Rim(rimRadius, shape.tyreWidth, shape.spokes, detail), name + "Rim" + suffix);
        brake = Mesh::Make(WheelMesher::Brake(rimRadius, shape.tyreWidth, detail), name + "Brake" + suffix);
    };
    wheel(WheelDetail::Close, "", set.tyre, set.rim, set.brake);
    wheel(WheelDetail::Far, "Far", set.farTyre, set.farRim, set.farBrake);
    return set;
}

} // namespace vornask
