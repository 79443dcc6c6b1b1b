/*
 * Works in two passes: the first files each triangle under the cell of its centre, the second
 * builds one mesh for each cell and renumbers its vertices through a shared table. The ordered map
 * fixes the order of the chunks. A vertex used by triangles of several cells is copied into each
 * of them.
 */
#include "content/tracks/TrackChunks.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

namespace vornask {
namespace {

struct CellOrder {
    bool operator()(const glm::ivec2& a, const glm::ivec2& b) const { return std::tie(a.y, a.x) < std::tie(b.y, b.x); }
};

} // namespace

std::vector<TrackChunk> TrackChunks::Split(const MeshData& mesh, float cellSize) {
    // The triangles of each cell, in mesh order; neighbours in a mesh mostly share a cell.
    std::map<glm::ivec2, std::vector<std::uint32_t>, CellOrder> cells;
    // Stays valid while cells grows, because inserting into a std::map does not move its existing
    // entries.
    std::vector<std::uint32_t>* last = nullptr;
    glm::ivec2 lastCell(0);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::vec3 centre = (mesh.vertices[mesh.indices[t]].position + mesh.vertices[mesh.indices[t + 1]].position +
                                  mesh.vertices[mesh.indices[t + 2]].position) / 3.0f;
        // floor keeps the cells around the origin apart: with 80 m cells, x = -10 goes to cell -1,
        // where the cast alone would give 0 and mix it with x = 10.
        const glm::ivec2 cell(static_cast<int>(std::floor(centre.x / cellSize)), static_cast<int>(std::floor(centre.z / cellSize)));
        if (!last || cell != lastCell) {
            last = &cells[cell];
            lastCell = cell;
        }
        last->push_back(static_cast<std::uint32_t>(t));
    }
    // One vertex map for all cells: the entries a cell used are reset before the next.
    constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    std::vector<std::uint32_t> remap(mesh.vertices.size(), kNone);
    std::vector<TrackChunk> chunks;
    chunks.reserve(cells.size());
    for (const auto& [cell, triangles] : cells) {
        TrackChunk& chunk = chunks.emplace_back();
        chunk.cell = cell;
        chunk.data.indices.reserve(3 * triangles.size());
        for (std::uint32_t first : triangles)
            for (std::uint32_t k = 0; k < 3; ++k) {
                const std::uint32_t source = mesh.indices[first + k];
                if (remap[source] == kNone) {
                    remap[source] = static_cast<std::uint32_t>(chunk.data.vertices.size());
                    chunk.data.vertices.push_back(mesh.vertices[source]);
                }
                chunk.data.indices.push_back(remap[source]);
            }
        for (std::uint32_t first : triangles)
            for (std::uint32_t k = 0; k < 3; ++k) remap[mesh.indices[first + k]] = kNone;
    }
    return chunks;
}

} // namespace vornask
