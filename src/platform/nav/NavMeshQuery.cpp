/*
 * Answers nearest-point and path questions on a shared mesh through a Detour query of its own.
 * Both kinds go through Nearest, which snaps a world position to a polygon; FindPath then searches
 * polygon to polygon and pulls the result straight into corners. Work stays on Detour's raised
 * surface until ToGround lowers the points handed out.
 */
#include "platform/nav/NavMeshQuery.h"

#include <algorithm>
#include <type_traits>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>

#include "platform/nav/NavMeshError.h"
#include "platform/nav/NavPolyFlags.h"

namespace vornask {
namespace {

// Pointers to NavPolyRef are passed straight to Detour, so the two types must be the same.
static_assert(std::is_same_v<NavPolyRef, dtPolyRef>, "Detour is built with 32-bit polygon references");

constexpr int kSearchNodes = 2048;
constexpr int kMaxPathPolygons = 512;
constexpr int kMaxCorners = 256;
constexpr float kFirstReach = 2.0f; // metres: the first, cheap search box round a point
constexpr float kReachGrowth = 4.0f;

} // namespace

float NavMeshQuery::Path::Length() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

NavMeshQuery::NavMeshQuery(std::shared_ptr<const NavMeshData> mesh)
    : mMesh(std::move(mesh)), mQuery(dtAllocNavMeshQuery()), mFilter(std::make_unique<dtQueryFilter>()) {
    // Has to come before init, which dereferences mMesh.
    if (!mMesh) throw NavMeshError("navigation query: no mesh");
    if (!mQuery || dtStatusFailed(mQuery->init(&mMesh->Mesh(), kSearchNodes)))
        throw NavMeshError("navigation query: Detour could not start a query");
    mFilter->setIncludeFlags(NavPolyFlags::kWalk);
    mFilter->setExcludeFlags(0);
}

NavMeshQuery::~NavMeshQuery() = default;

void NavMeshQuery::FreeQuery::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

float NavMeshQuery::ReachFrom(const glm::vec3& position) const {
    const glm::vec3 lo = mMesh->BoundsMin(), hi = mMesh->BoundsMax();
    const glm::vec3 outside = glm::max(glm::max(lo - position, position - hi), glm::vec3(0.0f));
    return glm::length(outside) + glm::length(hi - lo) + 1.0f;
}

// Grows the search box from a small one, so a point on the mesh costs little and one far
// off still finds the nearest polygon. Detour weighs only the polygons that reach into
// the box, so an answer counts once it lies within the box's half size: the nearest
// point then lies in the box too, and its polygon was weighed.
bool NavMeshQuery::Nearest(const glm::vec3& position, float reach, NavPolyRef& ref, glm::vec3& point) const {
    float box = std::min(kFirstReach, reach);
    bool found = false;
    for (;;) {
        const float extents[3] = {box, box, box};
        float nearest[3];
        NavPolyRef candidate = 0;
        if (dtStatusSucceed(mQuery->findNearestPoly(&position.x, extents, mFilter.get(), &candidate, nearest)) && candidate) {
            ref = candidate;
            point = glm::vec3(nearest[0], nearest[1], nearest[2]);
            found = true;
            if (glm::distance(point, position) <= box) return true;
        }
        // At full reach the best answer stands even if it lies beyond the box's half size.
        if (box >= reach) return found;
        // If a box of 2 m finds a point 10 m away, the next is 10 m rather than 8, enough to
        // confirm that point or a nearer one.
        box = std::min(std::max(box * kReachGrowth, found ? glm::distance(point, position) : 0.0f), reach);
    }
}

std::optional<glm::vec3> NavMeshQuery::NearestPoint(const glm::vec3& position, float reach) const {
    NavPolyRef ref = 0;
    glm::vec3 point;
    if (!Nearest(position, reach, ref, point)) return std::nullopt;
    return mMesh->ToGround(point);
}

std::optional<NavMeshQuery::Path> NavMeshQuery::FindPath(const glm::vec3& from, const glm::vec3& to, float reach) {
    NavPolyRef start = 0, goal = 0;
    glm::vec3 a, b;
    if (!Nearest(from, reach, start, a) || !Nearest(to, reach, goal, b)) return std::nullopt;
    dtPolyRef polys[kMaxPathPolygons];
    int count = 0;
    dtStatus status = mQuery->findPath(start, goal, &a.x, &b.x, mFilter.get(), polys, &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return std::nullopt;
    Path path;
    // The last polygon differs from the goal's when the goal cannot be reached or the polygon
    // buffer ran out.
    path.partial = polys[count - 1] != goal || dtStatusDetail(status, DT_PARTIAL_RESULT);
    glm::vec3 end = b;
    // Brings the end onto the last polygon reached, as near the goal as that polygon allows, so
    // the corners stay within the polygons found.
    if (polys[count - 1] != goal) mQuery->closestPointOnPoly(polys[count - 1], &b.x, &end.x, nullptr);
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(mQuery->findStraightPath(&a.x, &end.x, polys, count, corners, nullptr, nullptr, &cornerCount, kMaxCorners)))
        return std::nullopt;
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(mMesh->ToGround({corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]}));
    return path;
}

} // namespace vornask
