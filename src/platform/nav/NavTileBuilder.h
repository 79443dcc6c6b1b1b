#pragma once
// NavTileBuilder: one square tile of a navigation mesh, from triangles to Detour's tile
// data, through Recast's steps: voxels, walkable filtering, erosion by the agent's
// radius, regions, contours, polygons and their height detail. NavMeshBuilder runs one
// per worker thread; a builder only reads the shared geometry, so several run at once.
#include <vector>

#include "platform/nav/NavMeshSettings.h"

namespace vornask {

class NavTileBuilder {
public:
    // The whole input, shared by every tile (read only).
    struct Geometry {
        const float* vertices = nullptr;        // x, y, z per vertex, metres
        int vertexCount = 0;
        const int* triangles = nullptr;         // three vertex indices per triangle
        const unsigned char* areas = nullptr;   // per triangle: walkable or not
        float originX = 0.0f, originZ = 0.0f;   // metres: the corner of tile (0, 0)
        float minY = 0.0f, maxY = 0.0f;         // metres: the height range of all triangles
    };

    // Detour's data for one tile; owns it until Release.
    class Tile {
    public:
        Tile() = default;
        Tile(unsigned char* data, int size, int polygons) : mData(data), mSize(size), mPolygons(polygons) {}
        Tile(Tile&& other) noexcept;
        Tile& operator=(Tile&& other) noexcept;
        ~Tile();

        bool Empty() const { return mData == nullptr; }
        int Size() const { return mSize; }     // bytes
        int Polygons() const { return mPolygons; }
        const unsigned char* Data() const { return mData; }
        unsigned char* Release();

    private:
        unsigned char* mData = nullptr;
        int mSize = 0;
        int mPolygons = 0;
    };

    NavTileBuilder(const NavMeshSettings& settings, const Geometry& geometry);

    int TileCells() const; // cells along a tile's side
    float TileWorld() const; // metres along a tile's side
    float BorderWorld() const; // metres round a tile whose triangles it also voxelises

    // Builds tile (x, y) from `triangles` (indices of the triangles near it). An empty
    // Tile when nothing walkable is left in it. Throws NavMeshError when a step fails.
    Tile Build(int tileX, int tileY, const std::vector<int>& triangles) const;

private:
    const NavMeshSettings& mSettings;
    const Geometry& mGeometry;
};

} // namespace vornask
