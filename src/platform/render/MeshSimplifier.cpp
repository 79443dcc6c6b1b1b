/*
 * Builds a coarser copy of a mesh with meshoptimizer, first choosing a shorter index list and then
 * packing the vertices it still uses. An empty result means there was nothing to simplify or too
 * little was saved.
 */
#include "platform/render/MeshSimplifier.h"

#include <cstddef>
#include <vector>

#include <meshoptimizer.h>

namespace vornask {

MeshData MeshSimplifier::Simplify(const MeshData& data, float targetRatio, float maxError, float keepAtMost) {
    const std::size_t indexCount = data.indices.size() - data.indices.size() % 3;
    if (indexCount < 3 || data.vertices.empty() || maxError <= 0.0f) return {};
    // meshoptimizer measures the error relative to the mesh's extent.
    const float* positions = &data.vertices[0].position.x;
    // Dividing by the scale turns maxError from mesh units into a relative one: 0.02 at a scale of
    // 4 becomes 0.005.
    const float scale = meshopt_simplifyScale(positions, data.vertices.size(), sizeof(Vertex));
    if (scale <= 0.0f) return {};
    // Rounded down to whole triangles: 1000 at a ratio of 0.25 give 750 indices. The error limit
    // and locked borders can stop the reduction before that.
    const auto target = static_cast<std::size_t>(static_cast<float>(indexCount / 3) * targetRatio) * 3;
    std::vector<std::uint32_t> indices(indexCount);
    const std::size_t kept = meshopt_simplify(indices.data(), data.indices.data(), indexCount, positions,
                                              data.vertices.size(), sizeof(Vertex), target, maxError / scale,
                                              meshopt_SimplifyLockBorder, nullptr);
    if (kept == 0 || static_cast<float>(kept) > keepAtMost * static_cast<float>(indexCount)) return {};
    MeshData coarse;
    coarse.indices.assign(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(kept));
    // The output needs room for every source vertex until the number in use is known.
    coarse.vertices.resize(data.vertices.size());
    // Only the vertices the kept triangles use, renumbered in the order they first use them.
    const std::size_t used = meshopt_optimizeVertexFetch(coarse.vertices.data(), coarse.indices.data(), kept,
                                                         data.vertices.data(), data.vertices.size(), sizeof(Vertex));
    coarse.vertices.resize(used);
    return coarse;
}

} // namespace vornask
