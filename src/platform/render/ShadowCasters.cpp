/*
 * Tracks every shadow caster from frame to frame and sorts them into still ones, collected once
 * per cached map, and the rest, collected each frame. Update refreshes a record per renderer and
 * must run before either collector, since both walk the list it builds. CollectStill stamps the
 * records it takes with the slot's build number; CollectMoving skips records bearing the current
 * stamp, and Changed uses the same stamp to count a map's casters that moved or went. Each caster
 * is therefore in the cached map or a candidate for the per-frame pass, not both.
 */
#include "platform/render/ShadowCasters.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "platform/core/DrawPoses.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Frustum.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshSimplifier.h"
#include "platform/render/RenderWorld.h"

namespace vornask {
namespace {

// Blended and unlit surfaces cast no shadow (as in the per-frame pass).
bool Casts(const MeshRenderer& renderer) {
    if (!renderer.castShadows || !renderer.mesh || renderer.mesh->TriangleCount() == 0) return false;
    const Material* material = renderer.sharedMaterial.get();
    return !material || (material->Shader() != "Unlit" && material->Color().a >= 0.999f);
}

} // namespace

void ShadowCasters::Update(const RenderWorld& world) {
    ++mUpdates;
    mFrame.clear();
    mHasFloor = false;
    const DrawPoses* poses =
        world.meshes.Items().empty() ? nullptr : world.meshes.Items().front()->GetEngine().GetServices().Get<DrawPoses>();
    for (MeshRenderer* renderer : world.meshes.Items()) {
        // A renderer that stops casting goes unseen, so its record is erased below; if it casts
        // again it starts afresh, with its moving mark forgotten.
        if (!Casts(*renderer)) continue;
        const glm::mat4 model =
            poses ? poses->DrawMatrix(renderer->GetGameObject()) : renderer->GetTransform().LocalToWorld();
        auto [found, fresh] = mRecords.try_emplace(renderer);
        Record& record = found->second;
        const Mesh* mesh = renderer->mesh.get();
        // The order of these tests matters: a renderer listed twice must be caught before its pose
        // is compared, and a fresh record has no earlier pose to compare with.
        if (fresh) {
            record.renderer = renderer;
            record.unchangedFrames = 1; // the frame it appeared in
        } else if (record.seen == mUpdates) {
            continue; // listed twice
        } else if (model != record.model || mesh != record.mesh) {
            Changed(record);
            record.moves = true;
        } else if (record.unchangedFrames < kStillFrames && ++record.unchangedFrames == kStillFrames && !record.moves) {
            // Reached once per record, on the eighth update in a row without a change, counting
            // the one it appeared in.
            mNewStill = true;
        }
        record.model = model;
        record.mesh = mesh;
        record.seen = mUpdates;
        const Bounds& bounds = renderer->mesh->LocalBounds();
        record.centre = glm::vec3(model * glm::vec4(bounds.Center(), 1.0f));
        const glm::mat3 basis(model);
        const glm::vec3 e = bounds.Extents();
        // The world box around the turned local box: each axis's absolute direction scaled by its
        // half size. Half sizes (2, 0.5, 1) turned 90 degrees about y become (1, 0.5, 2).
        record.extents = glm::abs(basis[0]) * e.x + glm::abs(basis[1]) * e.y + glm::abs(basis[2]) * e.z;
        if (!record.moves) {
            const float bottom = record.centre.y - record.extents.y;
            // Casters that have just appeared count towards the floor too, until their first
            // change marks them as moving.
            mFloor = mHasFloor ? std::min(mFloor, bottom) : bottom;
            mHasFloor = true;
        }
        // The pointer stays good while the map grows, because unordered_map does not move its
        // elements; the sweep below erases only records that were not seen, and those are not in
        // this list.
        mFrame.push_back(&record);
    }
    for (auto it = mRecords.begin(); it != mRecords.end();) {
        if (it->second.seen == mUpdates) {
            ++it;
            continue;
        }
        // Counted before the erase, so a cached map that holds this caster turns stale.
        Changed(it->second);
        it = mRecords.erase(it);
    }
}

void ShadowCasters::Changed(Record& record) {
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        // Clearing the stamp means a caster counts once per build however often it moves. The
        // starting values -1 and -2 differ, so a record in no build never matches a slot never
        // built.
        if (record.build[slot] == mSlotBuild[slot]) ++mChanged[slot];
        record.build[slot] = -1;
    }
    record.unchangedFrames = 0;
}

DrawItem ShadowCasters::ItemOf(const Record& record, const std::shared_ptr<Mesh>& mesh) const {
    DrawItem item;
    item.mesh = &mesh;
    item.model = record.model;
    item.sortKey = mesh->Id() & 0xFFFFFFull;
    return item;
}

void ShadowCasters::CollectStill(int slot, const glm::mat4& viewProjection, const glm::vec3& eye, StillCasters& out) {
    const auto s = static_cast<std::size_t>(slot);
    // A new number outdates the stamps of the slot's previous build without visiting the records.
    mSlotBuild[s] = mBuilds++;
    mCollected[s] = 0;
    mChanged[s] = 0;
    mNewStill = false;
    out = StillCasters{};
    const Frustum frustum(viewProjection);
    std::vector<std::pair<const Record*, const std::shared_ptr<Mesh>*>> chosen;
    for (Record* record : mFrame) {
        if (!Still(*record) || !frustum.Intersects(record->centre, record->extents)) continue;
        const MeshRenderer& renderer = *record->renderer;
        // A lower bound on the distance to the box, using the sphere around it: a centre 50 away
        // with extents (3, 0, 4) gives 45. It is negative when the eye is inside that sphere.
        const float nearest = glm::distance(eye, record->centre) - glm::length(record->extents);
        if (renderer.drawDistance > 0.0f && nearest > renderer.drawDistance) continue;
        const std::shared_ptr<Mesh>& mesh = renderer.MeshAt(nearest);
        if (mesh->TriangleCount() == 0) continue;
        // Still casters passed over above get no stamp, so CollectMoving goes on considering them
        // each frame.
        record->build[s] = mSlotBuild[s];
        chosen.emplace_back(record, &mesh);
        ++mCollected[s];
    }
    // Puts items of one mesh side by side, which ShadowCache::Continue relies on to keep their
    // runs whole.
    std::sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) { return (*a.second)->Id() < (*b.second)->Id(); });
    // Without the reserve, a growing vector would move its entries and leave earlier items
    // pointing at freed memory. Copying a StillCasters would likewise leave the copy's items
    // pointing into the source.
    out.meshes.reserve(chosen.size()); // the items point into it
    out.items.reserve(chosen.size());
    for (const auto& [record, mesh] : chosen) {
        out.meshes.push_back(*mesh);
        out.items.push_back(ItemOf(*record, out.meshes.back()));
        out.triangles += static_cast<long long>((*mesh)->TriangleCount());
    }
}

void ShadowCasters::CollectMoving(int slot, const glm::mat4& viewProjection, const glm::vec3& eye, const Frustum& shaded,
                                  const glm::vec3& towardsSun, float maxSweep, std::vector<DrawItem>& out) {
    out.clear();
    // Metres of sweep a metre of height takes; a sun near the horizon takes the whole maxSweep.
    const glm::vec3 up = glm::normalize(towardsSun);
    // With up.y at 0.5 a top 3 m above the floor sweeps 6 m along the light, which brings it down
    // exactly 3 m.
    const float perHeight = up.y > 0.01f ? 1.0f / up.y : maxSweep;
    const bool toGround = mDetail.sweepToGround && mHasFloor;
    mMovingArea = glm::vec4(1.0f, 1.0f, -1.0f, -1.0f);
    const long long build = slot >= 0 ? mSlotBuild[static_cast<std::size_t>(slot)] : -3;
    const Frustum frustum(viewProjection);
    for (const Record* record : mFrame) {
        if (slot >= 0 && record->build[static_cast<std::size_t>(slot)] == build) continue;
        if (!frustum.Intersects(record->centre, record->extents)) continue;
        const float height = record->centre.y + record->extents.y - mFloor; // of its top above the ground
        const float sweep = toGround ? std::clamp(height * perHeight, 0.0f, maxSweep) : maxSweep;
        if (!shaded.IntersectsSwept(record->centre, record->extents, -up * sweep)) continue;
        const MeshRenderer& renderer = *record->renderer;
        const float nearest = glm::distance(eye, record->centre) - glm::length(record->extents);
        if (renderer.drawDistance > 0.0f && nearest > renderer.drawDistance) continue;
        // With farMeshes on, the far mesh casts at any distance; otherwise the choice follows the
        // distance, as for still casters.
        const std::shared_ptr<Mesh>& chosen =
            mDetail.farMeshes && renderer.farMesh && renderer.farDistance > 0.0f ? renderer.farMesh : renderer.MeshAt(nearest);
        if (chosen->TriangleCount() == 0) continue;
        const std::shared_ptr<Mesh>& mesh = mDetail.coarserCopies ? CastingMesh(chosen) : chosen;
        out.push_back(ItemOf(*record, mesh));
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f);
            // x and y are used without dividing by w, so viewProjection must leave w at 1, as an
            // orthographic view does.
            const glm::vec4 clip = viewProjection * glm::vec4(record->centre + sign * record->extents, 1.0f);
            mMovingArea = glm::vec4(glm::min(glm::vec2(mMovingArea), glm::vec2(clip)),
                                    glm::max(glm::vec2(mMovingArea.z, mMovingArea.w), glm::vec2(clip)));
        }
    }
    std::sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) { return a.sortKey < b.sortKey; });
}

const std::shared_ptr<Mesh>& ShadowCasters::CastingMesh(const std::shared_ptr<Mesh>& mesh) {
    if (mesh->TriangleCount() <= kShadowCopyTriangles) return mesh;
    auto [found, fresh] = mCopies.try_emplace(mesh->Id());
    if (fresh) {
        // Gone meshes' copies go with the next new one.
        std::erase_if(mCopies, [](const auto& entry) { return entry.second.source.expired(); });
        // The erase also removes the entry just made, since its empty source counts as expired, so
        // it has to be inserted again. Copies whose source lives are kept, so items collected
        // earlier in the same pass stay valid.
        found = mCopies.try_emplace(mesh->Id()).first;
        found->second.source = mesh;
        MeshData coarse = MeshSimplifier::Simplify(mesh->Data(), 0.25f, kShadowCopyError);
        // When nothing comes back the entry stays with a null copy, so the source casts and the
        // simplifier is not run again for this mesh.
        if (!coarse.indices.empty()) found->second.copy = Mesh::Make(std::move(coarse), mesh->Name() + "Shadow");
    }
    return found->second.copy ? found->second.copy : mesh;
}

} // namespace vornask
