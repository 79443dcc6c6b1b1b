/*
 * Owns a finished Detour mesh and its build facts.
 */
#include "platform/nav/NavMeshData.h"

#include <DetourNavMesh.h>

namespace vornask {

NavMeshData::NavMeshData(dtNavMesh* mesh, const NavMeshSettings& settings, const NavMeshStats& stats,
                         const glm::vec3& boundsMin, const glm::vec3& boundsMax)
    : mMesh(mesh), mSettings(settings), mStats(stats), mBoundsMin(boundsMin), mBoundsMax(boundsMax) {}

// Defined here because the header only declares dtNavMesh.
NavMeshData::~NavMeshData() = default;

// Memory from dtAllocNavMesh goes back through Detour's own free function.
void NavMeshData::FreeMesh::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

} // namespace vornask
