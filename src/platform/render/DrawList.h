#pragma once
// DrawList: the mesh draws of one view, gathered from the enabled MeshRenderers, culled
// against the view and sorted (opaque by shader, material and mesh to save state
// changes, so neighbours can go out as one instanced draw; shadow casters by mesh alone;
// blended ones far to near). Left out as well: renderers beyond their draw distance, and,
// given the view's pixels per radian, those whose bounds would be under a pixel across
// on the screen (a far pedestrian's head, a far car's wheel). A renderer with a far mesh
// draws that one beyond its far distance from the eye. Renderers wholly beyond the
// distance shadows reach take none (their shadow fades to nothing there, so the
// lookups would be wasted). Plain CPU work, no GL.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace vornask {

class Frustum;
class Material;
class Mesh;
class MeshRenderer;
class RenderWorld;
class Transform;

struct DrawItem {
    const std::shared_ptr<Mesh>* mesh = nullptr; // the renderer's, valid for the frame
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};
    float distance = 0.0f; // metres from the eye
    bool unlit = false;
    bool receiveShadows = true;
    bool mirrored = false; // the model matrix flips handedness: front faces wind the other way
    std::uint64_t sortKey = 0;

    // Whether the two can be one instanced draw: the same mesh and, for the main passes,
    // the same material, program and winding (shadow casters need only the mesh).
    static bool SameDraw(const DrawItem& a, const DrawItem& b, bool shadowPass) {
        if (a.mesh->get() != b.mesh->get()) return false;
        return shadowPass || (a.material == b.material && a.unlit == b.unlit && a.receiveShadows == b.receiveShadows &&
                              a.mirrored == b.mirrored);
    }
};

class DrawList {
public:
    // Gathers what `viewProjection` can see; shadowCasters picks the renderers that cast
    // shadows (for the sun's view) instead of all of them.
    // With `within`, only the renderers of that object's hierarchy. With pixelsPerRadian
    // (the output's height over the vertical field of view, for small angles), renderers
    // whose bounds span less than a pixel are left out; 0 keeps them. Items whose every
    // point is farther than shadowedDistance (metres) from the eye receive no shadows.
    void Collect(const RenderWorld& world, const glm::mat4& viewProjection, const glm::vec3& eye, bool shadowCasters,
                 const Transform* within = nullptr, float pixelsPerRadian = 0.0f,
                 float shadowedDistance = std::numeric_limits<float>::infinity());
    // The shadow casters the sun's `viewProjection` sees whose shadow can fall in `shaded`
    // (the part of the camera's view that receives shadows): each box swept along
    // `shadowReach` (metres, the way and length shadows run) must meet it.
    void CollectCasters(const RenderWorld& world, const glm::mat4& viewProjection, const glm::vec3& eye,
                        const Frustum& shaded, const glm::vec3& shadowReach);
    const std::vector<DrawItem>& Opaque() const { return mOpaque; }
    const std::vector<DrawItem>& Blended() const { return mBlended; }
    std::size_t Count() const { return mOpaque.size() + mBlended.size(); }

private:
    void Gather(const RenderWorld& world, const glm::mat4& viewProjection, const glm::vec3& eye, bool shadowCasters,
                const Frustum* shaded, const glm::vec3& shadowReach, const Transform* within, float pixelsPerRadian,
                float shadowedDistance);

    std::vector<DrawItem> mOpaque;
    std::vector<DrawItem> mBlended;
};

} // namespace vornask
