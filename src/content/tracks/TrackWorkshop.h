#pragma once
// TrackWorkshop: what the track's builders share while they work out a plan: the data,
// the centre line, the palette, the batch of static meshes, the drivable and the solid
// collision geometry and the footprints already taken (so scenery does not overlap).
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "content/tracks/TrackMaterials.h"
#include "content/tracks/TrackPlan.h"
#include "platform/render/MeshData.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/Mesh.h"

namespace vornask {

// A rectangle on the ground (x, z), turned by its axes.
struct Footprint {
    glm::vec2 centre{0.0f};
    glm::vec2 axis{1.0f, 0.0f}; // unit, its local X; local Z is the perpendicular
    glm::vec2 half{1.0f};       // metres along local X and Z

    bool Overlaps(const Footprint& other) const;
    static Footprint Of(const glm::vec3& centre, const glm::quat& rotation, const glm::vec2& half);
};

struct TrackWorkshop {
    const TrackData& data;
    const TrackLine& line;
    TrackMaterials materials;
    MeshData drivable; // surfaces the wheels stand on
    MeshData walls;    // everything solid: barriers, buildings, posts, trunks
    std::vector<Footprint> taken;
    std::vector<std::pair<std::shared_ptr<Material>, MeshData>> groups;
    glm::vec3 groundCentre{0.0f}; // set once the line is known (GroundCentre)

    static constexpr float kRoadY = 0.02f;  // metres: the road's surface above the ground
    static constexpr float kKerbHeight = 0.15f; // metres: pavements stand this far above the ground
    float HalfWidth() const { return 0.5f * data.roadWidth; }
    bool Free(const Footprint& area) const;
    // The middle of the track's ground (the centre of the road's bounds) and whether a
    // point lies on the ground at least `margin` metres from its edge.
    glm::vec3 GroundCentre() const;
    bool OnGround(const glm::vec3& point, float margin) const;
    // The static look is gathered per material, in the order first used, and handed over
    // cut into ground cells (TrackChunks): one mesh per material and cell.
    void Add(const MeshData& piece, const glm::mat4& transform, const std::shared_ptr<Material>& material);
    std::vector<BatchedMesh> TakeMeshes(const std::string& name);
    // A flat panel of `size` (x, y) facing the rotation's -Z, drawn only (windows, signs).
    void Panel(const glm::vec2& size, const glm::vec3& centre, const glm::quat& rotation, const std::shared_ptr<Material>& material);
    // A solid box (collision only).
    void Solid(const glm::vec3& size, const glm::vec3& centre, const glm::quat& rotation);
    // A box on the ground plan: drawn, and solid when `solid`.
    void Box(const glm::vec3& size, const glm::vec3& centre, const glm::quat& rotation,
             const std::shared_ptr<Material>& material, bool solid = false, float bevel = 0.0f);
};

} // namespace vornask
