// The navigation mesh build: what the triangles are (Classify), whether any of it can be
// walked (CheckUsable), which tiles to build and with which triangles (PlanTiles), the
// tiles on worker threads (BuildTiles), and Detour's mesh made of them (Assemble).
#include "platform/nav/NavMeshBuilder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <Recast.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Log.h"
#include "platform/nav/NavMeshError.h"
#include "platform/nav/NavTileBuilder.h"

namespace vornask {
namespace {

constexpr float kNoArea = 1e-8f;            // m²: a triangle smaller than this is degenerate
constexpr float kMaxVoxelSpan = 8000.0f;    // Recast's span heights have 13 bits
// About 4.2 million grid cells; PlanTiles keeps one byte for each.
constexpr long long kMaxGridTiles = 1 << 22;
// About 67 million (tile, triangle) pairs, 512 MiB at 8 bytes a pair.
constexpr std::size_t kMaxTileEntries = std::size_t(1) << 26;
constexpr unsigned kRefBits = 22;           // tile + polygon bits of a 32-bit reference (10 go to its salt)
constexpr int kDefaultMaxThreads = 8;

// What Classify learns about the triangles. min and max start inverted, so the first triangle with
// area sets both; they later give the grid its origin and the build its height range, and a stray
// degenerate triangle cannot stretch them.
struct Survey {
    std::vector<unsigned char> areas; // per triangle: RC_WALKABLE_AREA or RC_NULL_AREA
    std::vector<char> solid;          // per triangle: has an area (degenerate ones are left out)
    std::size_t walkable = 0, noArea = 0, facingDown = 0, steep = 0;
    double walkableArea = 0.0;        // m²
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};
};

// Sorts each triangle as Recast will: walkable when its up-facing normal is within the
// slope; the rest counted by why not.
Survey Classify(const NavMeshSource& source, const NavMeshSettings& settings) {
    const auto& v = source.Vertices();
    const auto& idx = source.Indices();
    // A unit normal's y is the cosine of its tilt from vertical, so the slope limit becomes a
    // plain comparison: 45° gives about 0.707.
    const float level = std::cos(glm::radians(settings.agentMaxSlope));
    Survey s;
    s.areas.assign(source.TriangleCount(), RC_NULL_AREA);
    s.solid.assign(source.TriangleCount(), 0);
    for (std::size_t t = 0; t < source.TriangleCount(); ++t) {
        const glm::vec3 &a = v[idx[3 * t]], &b = v[idx[3 * t + 1]], &c = v[idx[3 * t + 2]];
        const glm::vec3 normal = glm::cross(b - a, c - a);
        const float twice = glm::length(normal);
        // The cross product's length is twice the area. The test is negated so that a NaN from bad
        // coordinates, which fails every comparison, is counted as degenerate too.
        if (!(0.5f * twice >= kNoArea)) {
            ++s.noArea;
            continue;
        }
        // Steep and downward triangles are solid as well: they cannot be walked on, but they take
        // part in the bounds and in the tiles' triangle lists.
        s.solid[t] = 1;
        s.min = glm::min(s.min, glm::min(a, glm::min(b, c)));
        s.max = glm::max(s.max, glm::max(a, glm::max(b, c)));
        const float up = normal.y / twice;
        // With a 45° limit, an up of 0.8 (about 37°) is walkable, -0.8 faces down and 0.5 (60°) is
        // steep. A slope exactly at the limit counts as steep.
        if (up > level) {
            s.areas[t] = RC_WALKABLE_AREA;
            ++s.walkable;
            s.walkableArea += 0.5 * twice;
        } else if (-up > level) {
            ++s.facingDown;
        } else {
            ++s.steep;
        }
    }
    return s;
}

void CheckUsable(const Survey& s, const NavMeshSource& source, const NavMeshSettings& settings) {
    const std::size_t count = source.TriangleCount();
    // Comes first because with no triangles the next test would hold as well (0 == 0) and report
    // degenerate ones.
    if (count == 0) throw NavMeshError("navigation mesh: there are no triangles to build it from");
    if (s.noArea == count)
        throw NavMeshError("navigation mesh: all " + std::to_string(count) + " triangles are degenerate (no area)");
    if (s.walkable == 0) {
        std::ostringstream out;
        out << "navigation mesh: none of the " << count << " triangles can be walked on: " << s.facingDown
            << " face down (wound the wrong way round?), " << s.steep << " are steeper than " << settings.agentMaxSlope
            << " degrees, " << s.noArea << " are degenerate";
        throw NavMeshError(out.str());
    }
    // Reached only with at least one walkable triangle, so min and max are real bounds here. A
    // cellHeight of 0.2 m allows a span of 1600 m.
    if ((s.max.y - s.min.y) / settings.cellHeight > kMaxVoxelSpan) {
        std::ostringstream out;
        out << "navigation mesh: the triangles span " << s.max.y - s.min.y << " m in height, over " << kMaxVoxelSpan
            << " cellHeights; raise cellHeight or leave out what is far above or below";
        throw NavMeshError(out.str());
    }
}

// The tiles that hold walkable triangles, each with every triangle that reaches into it
// or its border (walls and overhangs there shape its edges too).
struct TilePlan {
    float originX = 0.0f, originZ = 0.0f; // metres
    int width = 0, height = 0;            // tiles
    std::vector<std::pair<int, int>> tiles;          // (x, y) of the tiles to build
    std::vector<std::vector<int>> triangles;         // per tile to build
};

// Lays a grid over the solid triangles' bounds, notes each (tile, triangle) pair, sorts the pairs
// so that each tile's triangles lie together, and keeps the tiles that a walkable triangle's box
// touches.
TilePlan PlanTiles(const Survey& s, const NavMeshSource& source, const NavTileBuilder& builder) {
    TilePlan plan;
    const float tile = builder.TileWorld(), border = builder.BorderWorld();
    plan.originX = s.min.x;
    plan.originZ = s.min.z;
    // The extra tile gives points on the far edge a column of their own: 96 m of 32 m tiles makes
    // 3 + 1 = 4. The counts are 64-bit so that their product can be compared with the limit before
    // it is narrowed to int.
    const long long wide = static_cast<long long>((s.max.x - s.min.x) / tile) + 1;
    const long long deep = static_cast<long long>((s.max.z - s.min.z) / tile) + 1;
    if (wide * deep > kMaxGridTiles) {
        std::ostringstream out;
        out << "navigation mesh: the triangles span " << s.max.x - s.min.x << " by " << s.max.z - s.min.z << " m, "
            << wide * deep << " tiles of " << tile << " m; raise tileSize";
        throw NavMeshError(out.str());
    }
    plan.width = static_cast<int>(wide);
    plan.height = static_cast<int>(deep);
    // floor rounds a negative offset down where a bare cast would round towards zero. Offsets
    // outside the grid, as the border produces at its rim, are clamped to the nearest column.
    auto column = [&](float x) { return std::clamp(static_cast<int>(std::floor((x - plan.originX) / tile)), 0, plan.width - 1); };
    auto row = [&](float z) { return std::clamp(static_cast<int>(std::floor((z - plan.originZ) / tile)), 0, plan.height - 1); };

    const auto& v = source.Vertices();
    const auto& idx = source.Indices();
    std::vector<char> wanted(static_cast<std::size_t>(wide * deep), 0);
    std::vector<std::pair<int, int>> entries; // (tile index, triangle)
    for (std::size_t t = 0; t < source.TriangleCount(); ++t) {
        if (!s.solid[t]) continue;
        const glm::vec3 &a = v[idx[3 * t]], &b = v[idx[3 * t + 1]], &c = v[idx[3 * t + 2]];
        const glm::vec3 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
        // Marked without the border, so a tile that walkable ground only comes near is not built.
        // The test uses the triangle's bounding box, so a long diagonal one may also mark tiles it
        // never crosses; those can come out empty, and Assemble passes over them.
        if (s.areas[t] == RC_WALKABLE_AREA)
            for (int y = row(lo.z); y <= row(hi.z); ++y)
                for (int x = column(lo.x); x <= column(hi.x); ++x) wanted[static_cast<std::size_t>(y) * plan.width + x] = 1;
        // A triangle near a seam is listed on both sides. With 32 m tiles and a 2 m border, one
        // from x = 30.5 to 31.5 past the origin reaches to 33.5 and so enters columns 0 and 1.
        for (int y = row(lo.z - border); y <= row(hi.z + border); ++y)
            for (int x = column(lo.x - border); x <= column(hi.x + border); ++x)
                entries.emplace_back(y * plan.width + x, static_cast<int>(t));
        // Checked after each triangle, which adds at most one entry per grid tile, so the list can
        // pass the limit by no more than kMaxGridTiles entries before the build stops.
        if (entries.size() > kMaxTileEntries)
            throw NavMeshError("navigation mesh: the triangles reach into too many tiles; raise tileSize");
    }
    // Sorting by tile, then by triangle, turns each tile into one run and keeps its triangles in
    // source order, so the same input gives the same lists.
    std::sort(entries.begin(), entries.end());
    for (std::size_t i = 0; i < entries.size();) {
        const int tileIndex = entries[i].first;
        std::size_t end = i;
        while (end < entries.size() && entries[end].first == tileIndex) ++end;
        // Each wanted tile has a run here, because the loop with the border covers at least the
        // tiles marked without it.
        if (wanted[static_cast<std::size_t>(tileIndex)]) {
            // Undoes y * width + x: with a width of 5, index 13 is x = 3, y = 2.
            plan.tiles.emplace_back(tileIndex % plan.width, tileIndex / plan.width);
            std::vector<int>& list = plan.triangles.emplace_back();
            list.reserve(end - i);
            for (std::size_t k = i; k < end; ++k) list.push_back(entries[k].second);
        }
        i = end;
    }
    return plan;
}

// A setting of 0 takes the hardware's thread count, at most kDefaultMaxThreads; an explicit
// setting is not held to that cap. Neither exceeds the number of tiles: 16 hardware threads and 3
// tiles give 3.
int ThreadCount(const NavMeshSettings& settings, std::size_t tiles) {
    int wanted = settings.threads;
    // hardware_concurrency may return 0 when the count is unknown.
    if (wanted == 0) wanted = std::min(kDefaultMaxThreads, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    return std::max(1, std::min(wanted, static_cast<int>(tiles)));
}

// Each worker takes the next tile not yet taken; the first failure stops them all and
// is thrown here.
std::vector<NavTileBuilder::Tile> BuildTiles(const TilePlan& plan, const NavTileBuilder& builder, int threads) {
    std::vector<NavTileBuilder::Tile> tiles(plan.tiles.size());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    std::mutex errorMutex;
    auto work = [&] {
        // The atomic counter gives each index to one thread, so results go into tiles without a
        // lock. After a failure no thread starts another tile, though builds already running
        // finish.
        for (std::size_t i = next++; i < plan.tiles.size() && !failed; i = next++) {
            try {
                tiles[i] = builder.Build(plan.tiles[i].first, plan.tiles[i].second, plan.triangles[i]);
            } catch (...) {
                std::lock_guard<std::mutex> lock(errorMutex);
                // Only the first exception is kept. Each is caught inside the worker because one
                // that left a std::thread would end the program.
                if (!error) error = std::current_exception();
                failed = true;
            }
        }
    };
    std::vector<std::thread> workers;
    // Counts from 1 because the calling thread works too; with one thread none is started.
    for (int i = 1; i < threads; ++i) workers.emplace_back(work);
    work();
    for (auto& worker : workers) worker.join();
    // Rethrown only after the joins: no worker still uses these locals, and error can be read
    // without the mutex.
    if (error) std::rethrow_exception(error);
    return tiles;
}

// Lets a throw in Assemble free a half-filled mesh together with the tile data it has already
// taken.
struct FreeMesh {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};

// Moves the finished tiles into one Detour mesh and measures its polygons' extent into lo and hi.
// Tiles it takes are released from the vector. Returns null when no tile holds a polygon, which
// Build turns into an error message.
std::unique_ptr<dtNavMesh, FreeMesh> Assemble(std::vector<NavTileBuilder::Tile>& tiles, const TilePlan& plan,
                                              const Survey& s, float tileWorld, NavMeshStats& stats, glm::vec3& lo,
                                              glm::vec3& hi) {
    int maxPolygons = 0;
    lo = glm::vec3(std::numeric_limits<float>::max());
    hi = glm::vec3(std::numeric_limits<float>::lowest());
    for (const auto& tile : tiles) {
        if (tile.Empty()) continue;
        ++stats.tiles;
        stats.polygons += tile.Polygons();
        maxPolygons = std::max(maxPolygons, tile.Polygons());
    }
    if (stats.tiles == 0) return nullptr;
    // The bits needed to number the tiles, and below the polygons of the fullest tile. 300 tiles
    // round up to 512 (9 bits) and 5000 polygons to 8192 (13 bits), which just fits 22; 600 tiles
    // would need 10 bits and fail.
    const unsigned tileBits = dtIlog2(dtNextPow2(static_cast<unsigned>(stats.tiles)));
    const unsigned polyBits = dtIlog2(dtNextPow2(static_cast<unsigned>(maxPolygons)));
    if (tileBits + polyBits > kRefBits) {
        std::ostringstream out;
        out << "navigation mesh: " << stats.tiles << " tiles of up to " << maxPolygons
            << " polygons do not fit Detour's 32-bit polygon references; change tileSize";
        throw NavMeshError(out.str());
    }
    dtNavMeshParams params{};
    // The origin and tile size match the grid of PlanTiles, since Detour finds a tile's square
    // from these and the tile's x and y.
    params.orig[0] = plan.originX;
    params.orig[1] = s.min.y;
    params.orig[2] = plan.originZ;
    params.tileWidth = params.tileHeight = tileWorld;
    params.maxTiles = stats.tiles;
    params.maxPolys = maxPolygons;
    std::unique_ptr<dtNavMesh, FreeMesh> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) throw NavMeshError("navigation mesh: Detour could not start the mesh");
    for (auto& tile : tiles) {
        if (tile.Empty()) continue;
        // The mesh frees the data it takes; data it refuses stays with the tile.
        if (dtStatusFailed(mesh->addTile(const_cast<unsigned char*>(tile.Data()), tile.Size(), DT_TILE_FREE_DATA, 0, nullptr)))
            throw NavMeshError("navigation mesh: Detour refused a tile");
        // Done only after Detour has accepted the data; otherwise mesh and tile would both free
        // it.
        tile.Release();
    }
    // The extent of the polygons (a tile's own bounds take in its whole square).
    const dtNavMesh& built = *mesh;
    // Goes through the const reference because Detour's public getTile is the const overload. A
    // slot without a header holds no tile.
    for (int i = 0; i < built.getMaxTiles(); ++i) {
        const dtMeshTile* tile = built.getTile(i);
        if (!tile || !tile->header) continue;
        for (int v = 0; v < tile->header->vertCount; ++v) {
            const glm::vec3 p(tile->verts[3 * v], tile->verts[3 * v + 1], tile->verts[3 * v + 2]);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    return mesh;
}

} // namespace

// Runs the steps in order: check the settings, classify, reject unusable input, plan, build the
// tiles, assemble. geometry only points into points, triangles and survey, so these locals have to
// stay alive and unresized until the tiles are built.
std::shared_ptr<const NavMeshData> NavMeshBuilder::Build(const NavMeshSource& source, const NavMeshSettings& settings) {
    const auto begin = std::chrono::steady_clock::now();
    if (std::string problem = settings.Problem(); !problem.empty()) throw NavMeshError("navigation settings: " + problem);
    const Survey survey = Classify(source, settings);
    CheckUsable(survey, source, settings);

    // Recast reads plain arrays.
    std::vector<float> points;
    points.reserve(source.Vertices().size() * 3);
    for (const glm::vec3& p : source.Vertices()) points.insert(points.end(), {p.x, p.y, p.z});
    std::vector<int> triangles(source.Indices().begin(), source.Indices().end());
    NavTileBuilder::Geometry geometry;
    geometry.vertices = points.data();
    geometry.vertexCount = static_cast<int>(source.Vertices().size());
    geometry.triangles = triangles.data();
    geometry.areas = survey.areas.data();
    geometry.minY = survey.min.y;
    geometry.maxY = survey.max.y;
    NavTileBuilder builder(settings, geometry);
    const TilePlan plan = PlanTiles(survey, source, builder);
    // The plan needs the builder's tile and border sizes, so the builder is made first and the
    // origin is filled in here, before BuildTiles.
    geometry.originX = plan.originX;
    geometry.originZ = plan.originZ;

    NavMeshStats stats;
    stats.inputTriangles = source.TriangleCount();
    stats.walkableTriangles = survey.walkable;
    stats.threads = ThreadCount(settings, plan.tiles.size());
    std::vector<NavTileBuilder::Tile> tiles = BuildTiles(plan, builder, stats.threads);
    glm::vec3 lo, hi;
    auto mesh = Assemble(tiles, plan, survey, builder.TileWorld(), stats, lo, hi);
    // Walkable triangles alone do not guarantee polygons, and this shows only once the tiles are
    // built.
    if (!mesh) {
        std::ostringstream out;
        out << "navigation mesh: the " << survey.walkable << " walkable triangles (" << survey.walkableArea
            << " m²) leave no room for an agent " << 2.0f * settings.agentRadius << " m wide and " << settings.agentHeight
            << " m tall (or only pieces under minRegionArea, " << settings.minRegionArea << " m²)";
        throw NavMeshError(out.str());
    }
    stats.buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    Log::Debug("Navigation mesh: ", stats.polygons, " polygons in ", stats.tiles, " tiles from ", stats.inputTriangles,
               " triangles in ", stats.buildMs, " ms on ", stats.threads, " threads");
    // NavMeshData takes ownership, so the local pointer lets go of the mesh.
    return std::make_shared<const NavMeshData>(mesh.release(), settings, stats, lo, hi);
}

} // namespace vornask
