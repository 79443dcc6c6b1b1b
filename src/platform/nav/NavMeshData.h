#pragma once
// NavMeshData: a finished navigation mesh (Detour's dtNavMesh with all its tiles), made
// by NavMeshBuilder and never changed after: share it (std::shared_ptr<const
// NavMeshData>) between a scene's Prepare and Build steps, its NavMeshSurface and every
// query. Reading it from several threads at once is safe; each reader brings its own
// query (NavMeshQuery). Detour stays out of this header.
#include <cstddef>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/nav/NavMeshSettings.h"

class dtNavMesh;

namespace vornask {

struct NavMeshStats {
    std::size_t inputTriangles = 0;
    std::size_t walkableTriangles = 0;
    int tiles = 0;        // tiles that hold polygons
    int polygons = 0;
    int threads = 1;      // worker threads the build used
    double buildMs = 0.0; // milliseconds, from the source to the finished mesh
};

class NavMeshData {
public:
    // Takes ownership of a built mesh (NavMeshBuilder does this).
    NavMeshData(dtNavMesh* mesh, const NavMeshSettings& settings, const NavMeshStats& stats, const glm::vec3& boundsMin,
                const glm::vec3& boundsMax);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    const NavMeshSettings& Settings() const { return mSettings; }
    const NavMeshStats& Stats() const { return mStats; }
    glm::vec3 BoundsMin() const { return mBoundsMin; } // metres, world: the polygons' extent
    glm::vec3 BoundsMax() const { return mBoundsMax; }

    // Recast lays its surface on voxel tops, up to one cellHeight above the triangles.
    // Points handed out (queries, agents) are lowered by half that, so they lie within
    // half a cellHeight of the triangles; Detour itself works with the raised surface.
    glm::vec3 ToGround(const glm::vec3& onMesh) const { return onMesh - glm::vec3(0.0f, 0.5f * mSettings.cellHeight, 0.0f); }

    // For the navigation classes. Detour's queries read it through a const pointer.
    const dtNavMesh& Mesh() const { return *mMesh; }

private:
    struct FreeMesh {
        void operator()(dtNavMesh* mesh) const;
    };
    std::unique_ptr<dtNavMesh, FreeMesh> mMesh;
    NavMeshSettings mSettings;
    NavMeshStats mStats;
    glm::vec3 mBoundsMin;
    glm::vec3 mBoundsMax;
};

} // namespace vornask
