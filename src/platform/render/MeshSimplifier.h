#pragma once
// MeshSimplifier: coarser copies of meshes for far views (MeshRenderer::farMesh), made
// once when a scene is prepared (any thread; meshoptimizer behind it), so the renderer's
// vertex stage and triangle set-up, which llvmpipe runs on the submitting thread, get
// fewer triangles for things a few pixels across.
//
// Edges collapse while the surface moves less than `maxError` metres, down to
// `targetRatio` of the triangles. No vertex moves and none is blended: a far copy's
// corners are the original's own vertices with their normals and texture coordinates,
// so seams (a box's hard edges, a texture's edges) survive, and the mesh's open borders
// are locked (a piece meets its neighbour without a gap). Its triangles wind as the
// original's, its bounds lie within `maxError` of the original's, and it keeps only the
// vertices it uses, in their first-use order.
#include "platform/render/MeshData.h"

namespace vornask {

class MeshSimplifier {
public:
    // A coarser copy of `data`, or an empty mesh when it would keep more than `keepAtMost`
    // (0..1) of the triangles, i.e. when a far copy is not worth its memory and draw.
    static MeshData Simplify(const MeshData& data, float targetRatio, float maxError, float keepAtMost = 0.8f);
};

} // namespace vornask
