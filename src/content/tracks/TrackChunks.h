#pragma once
// TrackChunks: cuts a track's merged static mesh into square cells of the ground, so the
// renderer's view and shadow culling can drop the parts of a long track that cannot be
// seen. Each triangle goes whole to the cell of its centre; a cell keeps only the
// vertices its triangles use, in their first-use order.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/MeshData.h"

namespace vornask {

struct TrackChunk {
    glm::ivec2 cell{0}; // floor(x / size), floor(z / size)
    MeshData data;
};

class TrackChunks {
public:
    static constexpr float kCellSize = 80.0f; // metres a side

    // The non-empty cells of `mesh`, ordered by cell (z, then x).
    static std::vector<TrackChunk> Split(const MeshData& mesh, float cellSize = kCellSize);
};

} // namespace vornask
