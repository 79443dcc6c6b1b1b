#include "content/traffic/TrafficMeshes.h"

#include <algorithm>
#include <mutex>

#include "content/cars/CarBodyMesher.h"
#include "content/cars/MeshTools.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshSimplifier.h"

namespace vornask {
namespace {

constexpr int kTyreSegments = 12;   // a traffic wheel is seen from a distance
constexpr int kFarTyreSegments = 8; // a few pixels across; a multiple of 4 keeps the tyre's height and length
// A far shell's surface moves at most this far (metres), a tenth of a pixel of a 720-line
// picture at the far distance; it aims at a quarter of the triangles. (At 1-2 cm the
// thin paint frame round a bus's rear window went at 200 m, showing the glass instead.)
constexpr float kFarError = 0.005f;
constexpr float kFarKeep = 0.25f;

std::shared_ptr<Mesh> Made(MeshData data, const std::string& name) {
    return data.indices.empty() ? nullptr : Mesh::Make(std::move(data), name);
}

std::shared_ptr<Mesh> MadeFar(const MeshData& data, const std::string& name) {
    return Made(MeshSimplifier::Simplify(data, kFarKeep, kFarError), name + "Far");
}

float Highest(const std::vector<glm::vec2>& line) {
    float top = 0.0f;
    for (const glm::vec2& p : line) top = std::max(top, p.y);
    return top;
}

} // namespace

std::size_t TrafficModelMeshes::TriangleCount() const {
    std::size_t count = 0;
    for (const auto* mesh : {&paint, &glass, &trim, &chrome, &headLamp, &tailLamp, &plate, &wheels, &hubs})
        if (*mesh) count += (*mesh)->TriangleCount();
    return count;
}

TrafficModelMeshes TrafficMeshes::Build(const TrafficDesign& design) {
    const CarShape& shape = design.shape;
    CarBodyParts parts = CarBodyMesher(shape, design.WheelCentreY(), LoftDetail::Coarse()).Build();
    // The cabin seen through the glass: the interior is dark trim at this distance.
    parts.trim.Append(parts.interior);
    const std::string name = "Traffic" + design.model;
    TrafficModelMeshes m;
    m.paint = Made(parts.paint, name + "Paint");
    m.glass = Made(parts.glass, name + "Glass");
    m.trim = Made(parts.trim, name + "Trim");
    m.chrome = Made(parts.chrome, name + "Chrome");
    m.headLamp = Made(parts.headLamp, name + "HeadLamp");
    m.tailLamp = Made(parts.tailLamp, name + "TailLamp");
    m.plate = Made(parts.plate, name + "Plate");
    m.paintFar = MadeFar(parts.paint, name + "Paint");
    m.glassFar = MadeFar(parts.glass, name + "Glass");
    m.trimFar = MadeFar(parts.trim, name + "Trim");

    MeshData tyres, farTyres, hubs;
    const MeshData tyre = MeshBuilder::Cylinder(shape.wheelRadius, shape.tyreWidth, kTyreSegments);
    const MeshData farTyre = MeshBuilder::Cylinder(shape.wheelRadius, shape.tyreWidth, kFarTyreSegments);
    const MeshData hub = MeshBuilder::Cylinder(shape.wheelRadius * shape.rimShare, shape.tyreWidth + 0.02f, 8);
    for (float axle : {0.5f * shape.wheelbase, -0.5f * shape.wheelbase})
        for (float side : {-0.5f * shape.track, 0.5f * shape.track}) {
            const glm::mat4 at = MeshTools::Pose({side, design.WheelCentreY(), axle}) * MeshTools::AlongX();
            tyres.Append(tyre, at);
            farTyres.Append(farTyre, at);
            hubs.Append(hub, at);
        }
    m.wheels = Made(tyres, name + "Wheels");
    m.wheelsFar = Made(farTyres, name + "WheelsFar");
    m.hubs = Made(hubs, name + "Hubs");

    // Colliders: the lower body from the sill to the top of its line, and the cabin (or the
    // load box and cab together) up to the roof.
    const float top = Highest(shape.topLine), roof = std::max(Highest(shape.roofLine), top + 0.1f);
    m.bodySize = {shape.width, top - shape.sill, shape.length};
    m.bodyCentre = {0.0f, 0.5f * (top + shape.sill), 0.0f};
    if (shape.roofLine.size() >= 2) {
        const float half = 0.5f * shape.length;
        float rear = shape.roofLine.front().x * half, front = shape.roofLine.back().x * half;
        float width = shape.width * shape.tumblehome;
        if (Has(shape.features, CarFeature::CargoBox)) {
            rear = -half;
            width = shape.width;
        }
        m.cabinSize = {width, roof - top, front - rear};
        m.cabinCentre = {0.0f, 0.5f * (roof + top), 0.5f * (front + rear)};
    } else {
        m.cabinSize = {shape.width * 0.7f, 0.2f, 1.2f};
        m.cabinCentre = {0.0f, top + 0.1f, 0.0f};
    }
    return m;
}

std::shared_ptr<const TrafficMeshes::List> TrafficMeshes::Get() {
    static std::mutex mutex;
    static std::shared_ptr<const List> built;
    std::lock_guard<std::mutex> lock(mutex);
    if (!built) {
        auto list = std::make_shared<List>();
        for (const TrafficDesign& design : TrafficDesign::Table()) list->push_back(Build(design));
        built = std::move(list);
    }
    return built;
}

} // namespace vornask
