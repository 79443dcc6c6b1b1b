#pragma once
// DrivePath: a line to drive along (a track's centre line), as points on the ground with
// distances along it. Distances past the end wrap on a closed path and stop at the ends of
// an open one. Curvature is positive where the path turns right (seen from above, Y up).
#include <vector>

#include <glm/vec3.hpp>

namespace vornask {

class DrivePath {
public:
    DrivePath() = default;
    DrivePath(std::vector<glm::vec3> points, bool closed);

    bool Empty() const { return mPoints.size() < 2; }
    bool Closed() const { return mClosed; }
    float Length() const { return mLength; } // metres
    const std::vector<glm::vec3>& Points() const { return mPoints; }

    float Wrap(float distance) const;             // into 0..Length (closed) or clamped (open)
    glm::vec3 PointAt(float distance) const;
    glm::vec3 TangentAt(float distance) const;   // unit, on the ground plane
    float CurvatureAt(float distance) const;      // 1/m
    // The largest |curvature| between two distances along the path.
    float MaxCurvature(float from, float to) const;

    // The distance along the path of the point nearest to `position` (on the ground plane);
    // with a hint, only within `window` metres of it (cheap, and it cannot jump across).
    float Project(const glm::vec3& position) const;
    float Project(const glm::vec3& position, float hint, float window) const;
    // Signed distance of a position from the path at a distance along it: + to the right.
    float LateralOffset(const glm::vec3& position, float distance) const;

private:
    std::size_t Segment(float distance, float& t) const;
    float ProjectRange(const glm::vec3& position, std::size_t first, std::size_t count) const;

    std::vector<glm::vec3> mPoints;
    std::vector<float> mDistance;  // along the path at each point
    std::vector<float> mCurvature; // at each point
    float mLength = 0.0f;
    bool mClosed = false;
};

} // namespace vornask
