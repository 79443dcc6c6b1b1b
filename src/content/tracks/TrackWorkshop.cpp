/*
 * Gathers the geometry that track builders produce and answers whether there is room for more. Box
 * and Panel pose a mesh and pass it to Add, which files it under its material, while Solid appends
 * a collision shape to the walls instead. TakeMeshes comes last, since it cuts the groups into
 * chunks and empties them. Free reads the taken footprints and OnGround the stored ground centre,
 * so callers have to fill those in first.
 */
#include "content/tracks/TrackWorkshop.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "content/cars/MeshTools.h"
#include "content/tracks/TrackChunks.h"
#include "platform/render/MeshBuilder.h"

namespace vornask {

// Only the heading of the rotation survives, as its X axis is flattened onto the ground. An X axis
// pointing straight up or down leaves nothing to normalise, so world X stands in.
Footprint Footprint::Of(const glm::vec3& centre, const glm::quat& rotation, const glm::vec2& half) {
    glm::vec3 x = rotation * glm::vec3(1, 0, 0);
    glm::vec2 axis(x.x, x.z);
    float l = glm::length(axis);
    return {{centre.x, centre.z}, l > 1e-5f ? axis / l : glm::vec2(1, 0), half};
}

// Separating axes: two rectangles overlap unless one of their four axes parts them.
bool Footprint::Overlaps(const Footprint& o) const {
    const glm::vec2 axes[] = {axis, {-axis.y, axis.x}, o.axis, {-o.axis.y, o.axis.x}};
    const glm::vec2 d = o.centre - centre;
    auto reach = [](const Footprint& f, const glm::vec2& n) {
        glm::vec2 z(-f.axis.y, f.axis.x);
        return f.half.x * std::abs(glm::dot(f.axis, n)) + f.half.y * std::abs(glm::dot(z, n));
    };
    // Touching counts as overlap: two aligned squares of half size 1 with centres 2 m apart test 2
    // > 2, which is false, so no axis parts them.
    for (const glm::vec2& n : axes)
        if (std::abs(glm::dot(d, n)) > reach(*this, n) + reach(o, n)) return false;
    return true;
}

bool TrackWorkshop::Free(const Footprint& area) const {
    for (const Footprint& other : taken)
        if (area.Overlaps(other)) return false;
    return true;
}

glm::vec3 TrackWorkshop::GroundCentre() const {
    glm::vec3 low(1e9f), high(-1e9f);
    for (const glm::vec3& p : line.Path().Points()) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return glm::vec3(0.5f * (low.x + high.x), 0.0f, 0.5f * (low.z + high.z));
}

bool TrackWorkshop::OnGround(const glm::vec3& point, float margin) const {
    const glm::vec3& c = groundCentre;
    // Ground 400 m wide with a margin of 20 reaches 180 m each way from the centre. A margin
    // beyond half the ground turns this negative and no point passes.
    float half = 0.5f * data.groundSize - margin;
    return std::abs(point.x - c.x) <= half && std::abs(point.z - c.z) <= half;
}

void TrackWorkshop::Add(const MeshData& piece, const glm::mat4& transform, const std::shared_ptr<Material>& material) {
    // Materials match by pointer, so two equal ones held separately get a group each.
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& group) { return group.first == material; });
    if (it == groups.end()) it = groups.insert(groups.end(), {material, MeshData{}});
    it->second.Append(piece, transform);
}

std::vector<BatchedMesh> TrackWorkshop::TakeMeshes(const std::string& name) {
    std::vector<BatchedMesh> out;
    for (auto& [material, data] : groups)
        for (TrackChunk& chunk : TrackChunks::Split(data)) {
            const std::string cell = std::to_string(chunk.cell.x) + "," + std::to_string(chunk.cell.y);
            out.push_back({material, Mesh::Make(std::move(chunk.data), name + "/" + material->name + "@" + cell)});
        }
    groups.clear();
    return out;
}

void TrackWorkshop::Panel(const glm::vec2& size, const glm::vec3& centre, const glm::quat& rotation,
                          const std::shared_ptr<Material>& material) {
    // A unit quad in the XY plane facing -Z: the ground plane turned up.
    static const MeshData quad = [] {
        MeshData turned;
        turned.Append(MeshBuilder::Plane(1.0f, 1.0f), MeshTools::Pose(glm::vec3(0.0f), glm::vec3(-90.0f, 0.0f, 0.0f)));
        return turned;
    }();
    Add(quad, MeshTools::Pose(centre, rotation, glm::vec3(size, 1.0f)), material);
}

void TrackWorkshop::Solid(const glm::vec3& size, const glm::vec3& centre, const glm::quat& rotation) {
    static const MeshData unitCube = MeshBuilder::Box(glm::vec3(1.0f));
    walls.Append(unitCube, MeshTools::Pose(centre, rotation, size));
}

void TrackWorkshop::Box(const glm::vec3& size, const glm::vec3& centre, const glm::quat& rotation,
                        const std::shared_ptr<Material>& material, bool solid, float bevel) {
    // Plain boxes are one unit cube stretched: thousands of windows cost no rebuilding.
    static const MeshData unitCube = MeshBuilder::Box(glm::vec3(1.0f));
    // Built at its real size, because stretching a unit box would distort the bevel. Its collision
    // shape stays a plain box.
    if (bevel > 0.0f) Add(MeshBuilder::BevelledBox(size, bevel, 1), MeshTools::Pose(centre, rotation), material);
    else Add(unitCube, MeshTools::Pose(centre, rotation, size), material);
    if (solid) Solid(size, centre, rotation);
}

} // namespace vornask
