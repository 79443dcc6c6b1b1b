/*
 * Turns the triangles near one tile into a block of Detour tile data. TileConfig converts the
 * settings to voxel units, and Build hands each Recast stage's result to the next, ending in a
 * Tile that owns the packed bytes. A stage that fails throws through Fail, while a tile with
 * nothing to walk on comes back empty. The grid is wider than the tile by a border, so that
 * erosion and region cutting at the tile's edge see the ground beyond it. Build keeps its working
 * data in locals and changes no member.
 */
#include "platform/nav/NavTileBuilder.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "platform/nav/NavMeshError.h"
#include "platform/nav/NavPolyFlags.h"

namespace vornask {
namespace {

constexpr int kBorderPadding = 3; // cells past the agent's radius, so tiles meet cleanly

// Keeps Recast's first error line for the exception.
class BuildContext final : public rcContext {
public:
    BuildContext() : rcContext(true) {}
    std::string error;

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR && error.empty()) error.assign(message, static_cast<std::size_t>(length));
    }
};

// These deleters let each Recast object sit in a unique_ptr, so an exception from Fail frees
// whatever has been built so far.
struct FreeHeightfield { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct FreeCompact { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct FreeContours { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct FreePolyMesh { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct FreeDetail { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

// Recast's settings for a tile, from ours (metres) in voxels.
rcConfig TileConfig(const NavMeshSettings& s, int tileCells) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding goes against the agent, so the voxel grid never grants more room than was asked
    // for. With the defaults, height 2.0 / 0.05 gives 40, climb 0.08 / 0.05 = 1.6 drops to 1 and
    // radius 1.0 / 0.3 = 3.3 rises to 4.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = s.maxEdgeError / s.cellSize;
    // Areas become cell counts: 6 m² in cells of 0.3 by 0.3 m is 66.7, cut to 66.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = tileCells;
    cfg.borderSize = cfg.walkableRadius + kBorderPadding;
    // The border lies on both sides. By default it is 4 + 3 = 7 cells, so a tile of 160 cells gets
    // a grid of 174.
    cfg.width = cfg.height = tileCells + 2 * cfg.borderSize;
    // These two stay in metres, which is what Recast's detail step takes.
    cfg.detailSampleDist = s.detailSampleDistance;
    cfg.detailSampleMaxError = s.detailMaxError;
    return cfg;
}

[[noreturn]] void Fail(const char* step, int tileX, int tileY, const BuildContext& ctx) {
    std::string message = std::string("navigation tile (") + std::to_string(tileX) + ", " + std::to_string(tileY) +
                          "): " + step + " failed";
    if (!ctx.error.empty()) message += ": " + ctx.error;
    throw NavMeshError(message);
}

} // namespace

// Nulling the source's pointer leaves one owner, so the buffer is freed once. The source keeps its
// old size and polygon count; Empty is what tells that it was moved from.
NavTileBuilder::Tile::Tile(Tile&& other) noexcept
    : mData(std::exchange(other.mData, nullptr)), mSize(other.mSize), mPolygons(other.mPolygons) {}

NavTileBuilder::Tile& NavTileBuilder::Tile::operator=(Tile&& other) noexcept {
    if (this != &other) {
        dtFree(mData);
        mData = std::exchange(other.mData, nullptr);
        mSize = other.mSize;
        mPolygons = other.mPolygons;
    }
    return *this;
}

NavTileBuilder::Tile::~Tile() { dtFree(mData); }

// The caller now owns the buffer, which came from Detour's allocator and so has to go back through
// dtFree or to a navigation mesh that frees it.
unsigned char* NavTileBuilder::Tile::Release() { return std::exchange(mData, nullptr); }

// Both arguments are kept by reference and must outlive the builder.
NavTileBuilder::NavTileBuilder(const NavMeshSettings& settings, const Geometry& geometry)
    : mSettings(settings), mGeometry(geometry) {}

// Rounded up to whole cells, so a tile can be wider than tileSize: 50 m at 0.3 m gives 167 cells,
// and TileWorld then returns 50.1 m.
int NavTileBuilder::TileCells() const { return static_cast<int>(std::ceil(mSettings.tileSize / mSettings.cellSize)); }

float NavTileBuilder::TileWorld() const { return static_cast<float>(TileCells()) * mSettings.cellSize; }

float NavTileBuilder::BorderWorld() const {
    return static_cast<float>(TileConfig(mSettings, TileCells()).borderSize) * mSettings.cellSize;
}

NavTileBuilder::Tile NavTileBuilder::Build(int tileX, int tileY, const std::vector<int>& triangles) const {
    if (triangles.empty()) return {};
    BuildContext ctx;
    rcConfig cfg = TileConfig(mSettings, TileCells());
    const float tile = TileWorld(), border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The bounds must span exactly width by height cells. With the defaults and originX 0, tile 1
    // runs from 48 - 2.1 = 45.9 to 96 + 2.1 = 98.1, which is 52.2 m or 174 cells.
    cfg.bmin[0] = mGeometry.originX + static_cast<float>(tileX) * tile - border;
    cfg.bmin[1] = mGeometry.minY;
    cfg.bmin[2] = mGeometry.originZ + static_cast<float>(tileY) * tile - border;
    cfg.bmax[0] = mGeometry.originX + static_cast<float>(tileX + 1) * tile + border;
    cfg.bmax[1] = mGeometry.maxY;
    cfg.bmax[2] = mGeometry.originZ + static_cast<float>(tileY + 1) * tile + border;

    // Voxels: the tile's triangles, then what an agent cannot stand on filtered out.
    std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        Fail("making the voxel grid", tileX, tileY, ctx);
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(triangles.size() * 3);
    areas.reserve(triangles.size());
    for (int t : triangles) {
        // Only the index triples are copied. They still point into the shared vertex array, and
        // areas gets one entry per triple in the same order.
        for (int k = 0; k < 3; ++k) tris.push_back(mGeometry.triangles[3 * t + k]);
        areas.push_back(mGeometry.areas[t]);
    }
    if (!rcRasterizeTriangles(&ctx, mGeometry.vertices, mGeometry.vertexCount, tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
        Fail("voxelising the triangles", tileX, tileY, ctx);
    // The order matters: this filter can make spans walkable again, when they are a small step
    // above a walkable one, and the next two take walkability away. Run last, it could undo their
    // work.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, FreeCompact> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
        Fail("compacting the voxels", tileX, tileY, ctx);
    solid.reset();
    // Erosion comes before the regions so that they are cut from ground where an agent's centre
    // may be.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) Fail("keeping the agent's radius from edges", tileX, tileY, ctx);

    // Stays false for a partition value outside the enum, which then fails below like a Recast
    // error.
    bool regions = false;
    switch (mSettings.partition) {
    case NavMeshPartition::Watershed:
        // Watershed grows its regions from the distance field, so that has to be built first.
        regions = rcBuildDistanceField(&ctx, *compact) &&
                  rcBuildRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
        break;
    case NavMeshPartition::Monotone:
        regions = rcBuildRegionsMonotone(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
        break;
    case NavMeshPartition::Layers:
        // This call takes no merge size, so mergeRegionArea has no effect with Layers.
        regions = rcBuildLayerRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea);
        break;
    }
    if (!regions) Fail("cutting the walkable area into regions", tileX, tileY, ctx);

    std::unique_ptr<rcContourSet, FreeContours> contours(rcAllocContourSet());
    // The flag applies maxEdgeLen to edges along walls only; edges between regions are not split
    // for length.
    if (!contours ||
        !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours, RC_CONTOUR_TESS_WALL_EDGES))
        Fail("tracing the regions' borders", tileX, tileY, ctx);
    if (contours->nconts == 0) return {};

    std::unique_ptr<rcPolyMesh, FreePolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) Fail("making polygons", tileX, tileY, ctx);
    std::unique_ptr<rcPolyMeshDetail, FreeDetail> detail(rcAllocPolyMeshDetail());
    // The heights are sampled from the compact voxels, so those have to live until here.
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        Fail("sampling the polygons' heights", tileX, tileY, ctx);
    if (polys->npolys == 0) return {};
    // Detour's vertex indices are 16 bits wide and it refuses a tile this large; testing here
    // gives a message that names the cause.
    if (polys->nverts >= 0xffff) Fail("packing the tile (over 65535 vertices; lower tileSize)", tileX, tileY, ctx);

    // Every polygon is ground that any agent may use.
    for (int i = 0; i < polys->npolys; ++i) {
        polys->areas[i] = polys->areas[i] == RC_WALKABLE_AREA ? NavPolyFlags::kGroundArea : polys->areas[i];
        polys->flags[i] = NavPolyFlags::kWalk;
    }

    // The arrays are borrowed from polys and detail, which must stay alive until
    // dtCreateNavMeshData has copied them.
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // The agent's sizes go in as metres, unlike the polygon vertices, which are in voxels and are
    // scaled by cs and ch.
    params.walkableHeight = mSettings.agentHeight;
    params.walkableRadius = mSettings.agentRadius;
    params.walkableClimb = mSettings.agentMaxClimb;
    params.tileX = tileX;
    params.tileY = tileY;
    params.tileLayer = 0;
    // Recast has already taken the border off the polygon mesh's bounds. Using cfg.bmin instead
    // would shift the tile by the border's width, 2.1 m with the defaults.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) Fail("packing the tile for Detour", tileX, tileY, ctx);
    return Tile(data, size, polys->npolys);
}

} // namespace vornask
