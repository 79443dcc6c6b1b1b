/*
 * Measures a polyline by ground distance and answers for position, direction, bend and sideways
 * offset along it. The constructor builds cumulative distances and curvatures once; lookups then
 * go through Segment, which turns a distance into a point index and a fraction toward the next
 * point. Project goes the other way, from a position to a distance. Heights are left out of the
 * measuring, though PointAt still interpolates them.
 */
#include "platform/vehicle/DrivePath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace vornask {
namespace {

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

// Signed curvature of the circle through three points on the ground plane (+ turning right).
float CircleCurvature(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    glm::vec3 ab = Flat(b - a), bc = Flat(c - b), ac = Flat(c - a);
    float cross = ab.z * bc.x - ab.x * bc.z; // > 0 when turning from +z toward +x (right)
    float denominator = glm::length(ab) * glm::length(bc) * glm::length(ac);
    // One over the circle's radius: (x, z) points (-1,0), (0,1), (1,0) give cross 2 and
    // denominator 4, so 1 for a radius of 1. Coincident points give 0.
    return denominator > 1e-6f ? 2.0f * cross / denominator : 0.0f;
}

} // namespace

DrivePath::DrivePath(std::vector<glm::vec3> points, bool closed) : mPoints(std::move(points)), mClosed(closed) {
    // Leaves the distance and curvature arrays empty, so the lookups must test Empty() before they
    // call Segment.
    if (mPoints.size() < 2) return;
    mDistance.resize(mPoints.size(), 0.0f);
    for (std::size_t i = 1; i < mPoints.size(); ++i)
        mDistance[i] = mDistance[i - 1] + glm::length(Flat(mPoints[i] - mPoints[i - 1]));
    mLength = mDistance.back() + (mClosed ? glm::length(Flat(mPoints.front() - mPoints.back())) : 0.0f);
    const std::size_t n = mPoints.size();
    mCurvature.resize(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        // An open path's end points lack a neighbour on one side and keep curvature 0.
        if (!mClosed && (i == 0 || i + 1 == n)) continue;
        mCurvature[i] = CircleCurvature(mPoints[(i + n - 1) % n], mPoints[i], mPoints[(i + 1) % n]);
    }
}

float DrivePath::Wrap(float distance) const {
    if (mLength <= 0.0f) return 0.0f;
    if (!mClosed) return std::clamp(distance, 0.0f, mLength);
    float wrapped = std::fmod(distance, mLength);
    // fmod keeps the sign of its input: on a 100 m loop, -30 stays -30 and becomes 70 here.
    return wrapped < 0.0f ? wrapped + mLength : wrapped;
}

std::size_t DrivePath::Segment(float distance, float& t) const {
    float d = Wrap(distance);
    // Finds the first point strictly beyond d, then steps back one. With points at 0, 10 and 20, d
    // = 10 gives index 1 and t = 0.
    std::size_t i = static_cast<std::size_t>(std::upper_bound(mDistance.begin(), mDistance.end(), d) - mDistance.begin());
    i = i == 0 ? 0 : i - 1;
    // A closed path's last segment runs back to the first point and has no distance entry there,
    // so the total length ends it.
    float end = i + 1 < mDistance.size() ? mDistance[i + 1] : mLength;
    t = end > mDistance[i] ? std::clamp((d - mDistance[i]) / (end - mDistance[i]), 0.0f, 1.0f) : 0.0f;
    return i;
}

glm::vec3 DrivePath::PointAt(float distance) const {
    if (Empty()) return mPoints.empty() ? glm::vec3(0.0f) : mPoints.front();
    float t;
    std::size_t i = Segment(distance, t);
    const glm::vec3& next = mPoints[(i + 1) % mPoints.size()];
    return glm::mix(mPoints[i], i + 1 < mPoints.size() || mClosed ? next : mPoints[i], t);
}

glm::vec3 DrivePath::TangentAt(float distance) const {
    if (Empty()) return glm::vec3(0, 0, 1);
    float t;
    std::size_t i = Segment(distance, t);
    std::size_t j = (i + 1) % mPoints.size();
    // At the end of an open path the next index wraps to 0; the last real segment gives the
    // direction instead.
    if (!mClosed && j == 0) j = i, i = i - 1;
    glm::vec3 d = Flat(mPoints[j] - mPoints[i]);
    return glm::length(d) > 1e-6f ? glm::normalize(d) : glm::vec3(0, 0, 1);
}

float DrivePath::CurvatureAt(float distance) const {
    if (Empty()) return 0.0f;
    float t;
    std::size_t i = Segment(distance, t);
    std::size_t j = (i + 1) % mPoints.size();
    return mCurvature[i] + (mCurvature[j] - mCurvature[i]) * t;
}

float DrivePath::MaxCurvature(float from, float to) const {
    float most = 0.0f;
    const float step = 1.0f; // metres
    for (float d = from; d <= to; d += step) most = std::max(most, std::abs(CurvatureAt(d)));
    return most;
}

float DrivePath::ProjectRange(const glm::vec3& position, std::size_t first, std::size_t count) const {
    const std::size_t n = mPoints.size();
    const std::size_t segments = mClosed ? n : n - 1;
    float best = 1e30f, bestDistance = 0.0f;
    glm::vec3 p = Flat(position);
    for (std::size_t k = 0; k < count && k < segments; ++k) {
        std::size_t i = (first + k) % segments;
        glm::vec3 a = Flat(mPoints[i]), b = Flat(mPoints[(i + 1) % n]);
        glm::vec3 ab = b - a;
        float length2 = glm::dot(ab, ab);
        // Clamping keeps the nearest point on the segment, at an end if need be; a zero-length
        // segment uses its start.
        float t = length2 > 1e-9f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
        float gap = glm::length(p - (a + ab * t));
        if (gap < best) {
            best = gap;
            float end = i + 1 < n ? mDistance[i + 1] : mLength;
            bestDistance = mDistance[i] + (end - mDistance[i]) * t;
        }
    }
    return bestDistance;
}

float DrivePath::Project(const glm::vec3& position) const {
    if (Empty()) return 0.0f;
    return ProjectRange(position, 0, mPoints.size());
}

float DrivePath::Project(const glm::vec3& position, float hint, float window) const {
    if (Empty()) return 0.0f;
    float t;
    std::size_t first = Segment(hint - window, t);
    // Segments from the window's near end until it is covered.
    std::size_t span = 1;
    // Counts whole segments: with points 10 m apart and a 15 m window, span stops at 4 and five
    // segments are searched, so the result can lie slightly outside the window.
    for (float covered = 0.0f; covered < 2.0f * window && span < mPoints.size(); ++span) {
        std::size_t i = (first + span) % mPoints.size();
        covered += glm::length(Flat(mPoints[i] - mPoints[(i + mPoints.size() - 1) % mPoints.size()]));
    }
    return ProjectRange(position, first, span + 1);
}

float DrivePath::LateralOffset(const glm::vec3& position, float distance) const {
    glm::vec3 tangent = TangentAt(distance);
    // The tangent turned a quarter to the right: heading +z gives +x, matching the sign of the
    // curvature.
    glm::vec3 right(tangent.z, 0.0f, -tangent.x);
    return glm::dot(Flat(position - PointAt(distance)), right);
}

} // namespace vornask
