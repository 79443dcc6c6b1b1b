/*
 * Gathers mesh pieces into one growing MeshData per material, then turns each into a Mesh.
 */
#include "platform/render/StaticBatch.h"

#include <algorithm>

namespace vornask {

void StaticBatch::Add(const MeshData& piece, const glm::mat4& transform, const std::shared_ptr<Material>& material) {
    // Materials match by pointer, so two separate materials with equal settings stay in two
    // groups.
    auto it = std::find_if(mGroups.begin(), mGroups.end(), [&](const Group& g) { return g.material == material; });
    if (it == mGroups.end()) {
        mGroups.push_back({material, {}});
        it = std::prev(mGroups.end());
    }
    it->data.Append(piece, transform);
    ++mPieces;
}

std::vector<BatchedMesh> StaticBatch::Take(const std::string& name) {
    std::vector<BatchedMesh> meshes;
    // The data is moved out, so the groups are spent afterwards; names run "StaticBatch_0",
    // "StaticBatch_1" and so on.
    for (std::size_t i = 0; i < mGroups.size(); ++i)
        meshes.push_back({mGroups[i].material, Mesh::Make(std::move(mGroups[i].data), name + "_" + std::to_string(i))});
    mGroups.clear();
    mPieces = 0;
    return meshes;
}

} // namespace vornask
