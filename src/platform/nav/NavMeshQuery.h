#pragma once
// NavMeshQuery: questions about a navigation mesh: the nearest point on it, and the path
// between two points (its corners, as an agent would steer). A query keeps a search's
// working memory, so each thread uses its own; the mesh itself may be shared. Content
// uses it to place things on the mesh or to check that a street leads where it should;
// agents use one inside their crowd. Points it hands out are on the ground (see
// NavMeshData::ToGround).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/nav/NavMeshData.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace vornask {

using NavPolyRef = std::uint32_t; // Detour's polygon reference (32-bit build)

class NavMeshQuery {
public:
    static constexpr float kNearReach = 4.0f; // metres: the default search round a point

    struct Path {
        std::vector<glm::vec3> corners; // metres: start, the turns, end
        bool partial = false;           // the goal is not reachable; the path ends as near as it gets
        float Length() const;           // metres along the corners
    };

    explicit NavMeshQuery(std::shared_ptr<const NavMeshData> mesh);
    ~NavMeshQuery();
    NavMeshQuery(const NavMeshQuery&) = delete;
    NavMeshQuery& operator=(const NavMeshQuery&) = delete;

    // The point of the mesh nearest `position`, looking at most `reach` metres away along
    // each axis; none when the mesh is not that near.
    std::optional<glm::vec3> NearestPoint(const glm::vec3& position, float reach = kNearReach) const;
    // The path between the mesh points nearest `from` and `to` (each within `reach`).
    std::optional<Path> FindPath(const glm::vec3& from, const glm::vec3& to, float reach = kNearReach);

    const NavMeshData& Data() const { return *mMesh; }
    // A reach that finds the mesh from anywhere: the distance to its bounds and across them.
    float ReachFrom(const glm::vec3& position) const;

    // For the navigation classes.
    bool Nearest(const glm::vec3& position, float reach, NavPolyRef& ref, glm::vec3& point) const;
    const dtNavMeshQuery& Native() const { return *mQuery; }
    const dtQueryFilter& Filter() const { return *mFilter; }

private:
    struct FreeQuery {
        void operator()(dtNavMeshQuery* query) const;
    };
    std::shared_ptr<const NavMeshData> mMesh;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> mQuery;
    std::unique_ptr<dtQueryFilter> mFilter;
};

} // namespace vornask
