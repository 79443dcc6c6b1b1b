#pragma once
// NavMeshSettings: how a navigation mesh is made from triangles, in metres and degrees.
// The agent values shape the mesh: it keeps `agentRadius` from every edge and wall, needs
// `agentHeight` of headroom, steps up and down at most `agentMaxClimb` and goes up slopes
// of at most `agentMaxSlope`. Agents of another radius use the same mesh (a wider one can
// brush the edges). The defaults suit cars on roads: a 0.15 m kerb is not climbed.
//
// The mesh is built in square tiles of `tileSize`, each on its own (on `threads` worker
// threads), so a large city costs only the tiles its triangles touch.
#include <string>

namespace vornask {

// How a tile's walkable area is cut into regions before it becomes polygons.
enum class NavMeshPartition {
    Watershed, // the best polygons (fewest long slivers); a third slower than the others
    Monotone,  // fast; long thin polygons
    Layers,    // about as fast as Monotone with polygons near Watershed's
};

struct NavMeshSettings {
    float cellSize = 0.3f;        // metres: the side of a voxel across the ground
    float cellHeight = 0.05f;     // metres: the height of a voxel
    float agentRadius = 1.0f;     // metres
    float agentHeight = 2.0f;     // metres
    float agentMaxClimb = 0.08f;  // metres
    float agentMaxSlope = 35.0f;  // degrees from level
    float tileSize = 48.0f;       // metres: the side of a tile
    float minRegionArea = 6.0f;   // m²: islands smaller than this are dropped
    float mergeRegionArea = 40.0f; // m²: regions smaller than this join a neighbour
    float maxEdgeLength = 12.0f;  // metres: the longest polygon edge along a border
    float maxEdgeError = 0.4f;    // metres: how far a border may stray from the voxels
    float detailSampleDistance = 2.0f; // metres between height samples; at least 0.9 cellSize
    float detailMaxError = 0.05f; // metres: how far the height detail may stray
    NavMeshPartition partition = NavMeshPartition::Layers;
    int threads = 0;              // worker threads for the tiles; 0: one per core, at most 8

    // Empty when every value is usable, else what is wrong (the first problem found).
    std::string Problem() const;
};

} // namespace vornask
