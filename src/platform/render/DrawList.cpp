/*
 * Turns the render world's mesh renderers into two sorted lists of draws for one view. Both public
 * entry points end in Gather, which runs the cheap rejections first, then the bounds tests, then
 * picks the mesh for the distance and builds the item with its sort key. Each call clears the
 * lists of the call before, so a list must be drawn before it is gathered again for another view.
 */
#include "platform/render/DrawList.h"

#include "platform/core/DrawPoses.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/render/Frustum.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"

namespace vornask {
namespace {

// One shared instance gives every renderer without a material the same address, so their draws
// sort together and can be merged.
const Material& FallbackMaterial() {
    static const Material material("Standard");
    return material;
}

// Climbs the parent chain, so the root itself counts as within its own hierarchy.
bool Within(const Transform& transform, const Transform* root) {
    for (const Transform* t = &transform; t; t = t->Parent())
        if (t == root) return true;
    return false;
}

} // namespace

void DrawList::Collect(const RenderWorld& world, const glm::mat4& viewProjection, const glm::vec3& eye,
                       bool shadowCasters, const Transform* within, float pixelsPerRadian, float shadowedDistance) {
    Gather(world, viewProjection, eye, shadowCasters, nullptr, glm::vec3(0.0f), within, pixelsPerRadian,
           shadowedDistance);
}

void DrawList::CollectCasters(const RenderWorld& world, const glm::mat4& viewProjection, const glm::vec3& eye,
                              const Frustum& shaded, const glm::vec3& shadowReach) {
    // A pixelsPerRadian of 0 switches the under-a-pixel test off, so small casters stay in.
    Gather(world, viewProjection, eye, true, &shaded, shadowReach, nullptr, 0.0f, std::numeric_limits<float>::infinity());
}

void DrawList::Gather(const RenderWorld& world, const glm::mat4& viewProjection, const glm::vec3& eye,
                      bool shadowCasters, const Frustum* shaded, const glm::vec3& shadowReach, const Transform* within,
                      float pixelsPerRadian, float shadowedDistance) {
    mOpaque.clear();
    mBlended.clear();
    const Frustum frustum(viewProjection);
    // Moving bodies are drawn where physics interpolates them for this frame.
    const DrawPoses* poses =
        world.meshes.Items().empty() ? nullptr : world.meshes.Items().front()->GetEngine().GetServices().Get<DrawPoses>();
    for (MeshRenderer* renderer : world.meshes.Items()) {
        if (!renderer->mesh || renderer->mesh->TriangleCount() == 0) continue;
        if (shadowCasters && !renderer->castShadows) continue;
        if (within && !Within(renderer->GetTransform(), within)) continue;
        const Material* material = renderer->sharedMaterial ? renderer->sharedMaterial.get() : &FallbackMaterial();
        const bool unlit = material->Shader() == "Unlit";
        const bool blended = material->Color().a < 0.999f;
        // Blended and unlit surfaces cast no shadow, so a caster list ends up wholly in mOpaque.
        if (shadowCasters && (blended || unlit)) continue;
        const glm::mat4 model =
            poses ? poses->DrawMatrix(renderer->GetGameObject()) : renderer->GetTransform().LocalToWorld();
        const Bounds& bounds = renderer->mesh->LocalBounds();
        const glm::vec3 centre = glm::vec3(model * glm::vec4(bounds.Center(), 1.0f));
        // The absolute values of the basis columns give the world-aligned box around the turned
        // and scaled local box. A box with extents (1, 1, 1) turned 45 degrees about Y gets
        // extents of about (1.41, 1, 1.41).
        const glm::mat3 basis(model);
        const glm::vec3 e = bounds.Extents();
        const glm::vec3 extents = glm::abs(basis[0]) * e.x + glm::abs(basis[1]) * e.y + glm::abs(basis[2]) * e.z;
        if (!frustum.Intersects(centre, extents)) continue;
        if (shaded && !shaded->IntersectsSwept(centre, extents, shadowReach)) continue;
        const float distance = glm::distance(eye, centre);
        const float radius = glm::length(extents);
        const float nearest = distance - radius; // metres to the bounding sphere; below 0 inside it
        if (renderer->drawDistance > 0.0f && nearest > renderer->drawDistance) continue;
        // Under a pixel across: 2 * radius / nearest radians, seen from the sphere's nearest point.
        if (pixelsPerRadian > 0.0f && nearest > 0.0f && 2.0f * radius * pixelsPerRadian < nearest) continue;
        // The mesh is chosen by the distance to the bounding sphere, but the culling above used
        // the bounds of the renderer's own mesh. The chosen mesh can be empty, hence the second
        // triangle check.
        const std::shared_ptr<Mesh>& mesh = renderer->MeshAt(nearest);
        if (mesh->TriangleCount() == 0) continue;
        DrawItem item;
        item.mesh = &mesh;
        item.material = material;
        item.model = model;
        // The inverse transpose keeps normals perpendicular under uneven scale. Shadow casters
        // skip the inverse and keep the identity.
        if (!shadowCasters) item.normalMatrix = glm::transpose(glm::inverse(basis));
        item.distance = distance;
        item.unlit = unlit;
        item.receiveShadows = renderer->receiveShadows && nearest < shadowedDistance;
        item.mirrored = glm::determinant(basis) < 0.0f;
        // The key packs the mesh id into bits 0 to 23, the low half of the material's address into
        // bits 24 to 55 and the three flags into bits 61 to 63. Two materials or meshes that share
        // those bits only sort next to each other; SameDraw compares the real pointers, so they
        // are not merged.
        const std::uint64_t meshKey = mesh->Id() & 0xFFFFFFull;
        // Program (lit or not, receiving shadows or not), winding, then material, then
        // mesh: neighbours share state, and runs of one mesh and material are one draw.
        // Shadow casters share one program and no culling, so only the mesh counts.
        item.sortKey = shadowCasters ? meshKey
                                     : (static_cast<std::uint64_t>(unlit) << 63) |
                                           (static_cast<std::uint64_t>(!item.receiveShadows) << 62) |
                                           (static_cast<std::uint64_t>(item.mirrored) << 61) |
                                           ((reinterpret_cast<std::uintptr_t>(material) & 0xFFFFFFFFull) << 24) | meshKey;
        (blended ? mBlended : mOpaque).push_back(item);
    }
    std::sort(mOpaque.begin(), mOpaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.sortKey < b.sortKey; });
    // Blending depends on order, so these go by the distance of their centres and give up grouping
    // by state.
    std::sort(mBlended.begin(), mBlended.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

} // namespace vornask
