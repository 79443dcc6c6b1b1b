#pragma once
// StaticBatch: joins the pieces of scenery that never move into one mesh per material,
// so a track of hundreds of kerbs and barriers is a handful of draws. Build it in a
// scene's Prepare step (any thread); Take() hands over one mesh per material.
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshData.h"

namespace vornask {

struct BatchedMesh {
    std::shared_ptr<Material> material;
    std::shared_ptr<Mesh> mesh;
};

class StaticBatch {
public:
    // Adds `piece` placed by `transform` (local to world).
    void Add(const MeshData& piece, const glm::mat4& transform, const std::shared_ptr<Material>& material);
    std::size_t PieceCount() const { return mPieces; }
    // One mesh per material, in the order the materials were first added; empties the batch.
    std::vector<BatchedMesh> Take(const std::string& name = "StaticBatch");

private:
    struct Group {
        std::shared_ptr<Material> material;
        MeshData data;
    };
    std::vector<Group> mGroups;
    std::size_t mPieces = 0;
};

} // namespace vornask
