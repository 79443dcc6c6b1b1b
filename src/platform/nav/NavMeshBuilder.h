#pragma once
// NavMeshBuilder: makes a scene's navigation mesh from its NavMeshSource. Meant for a
// scene recipe's Prepare step: it touches no engine object and no shared state, so it
// may run on any thread (it starts worker threads of its own for the tiles, see
// NavMeshSettings::threads, and joins them before it returns).
//
//     // Prepare (worker thread)
//     NavMeshSource source;
//     source.AddTriangles(road.Vertices(), road.Indices());
//     prepared.navMesh = NavMeshBuilder::Build(source, settings);
//     // Build (main thread)
//     NavMeshSurface::Create(scene, prepared.navMesh);
//
// Errors: NavMeshError, naming what is wrong: settings out of range (NavMeshSettings::
// Problem), no triangles, only triangles without area, no triangle an agent can stand
// on (facing down or too steep; the message counts each), a walkable surface too small
// or too narrow for the agent, a height range or tile count Recast cannot hold, or a
// failed Recast step. Nothing is returned then; the source is never changed.
#include <memory>

#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavMeshSource.h"

namespace vornask {

class NavMeshBuilder {
public:
    static std::shared_ptr<const NavMeshData> Build(const NavMeshSource& source, const NavMeshSettings& settings = {});
};

} // namespace vornask
