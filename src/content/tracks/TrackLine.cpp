/*
 * Turns a track's corner list into a closed path of points and answers questions about places
 * along and beside it. Fillets checks and rounds the corners, the constructor joins straights and
 * arcs into mPath, and IndexSegments files the path's segments in a grid of square cells.
 * DistanceFrom reads the segment numbers in that grid as indices into mPath's points, so path and
 * grid must be built from the same points.
 */
#include "content/tracks/TrackLine.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "content/tracks/TrackLoader.h"

namespace vornask {
namespace {

float Cross(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

struct Fillet {
    glm::vec2 entry{0.0f}, exit{0.0f}, centre{0.0f};
    float radius = 0.0f;
    float tangent = 0.0f; // metres from the corner to the entry and to the exit
    bool arc = false;
};

std::string Metres(float value) {
    std::ostringstream text;
    text.precision(1);
    text << std::fixed << value;
    return text.str();
}

std::vector<Fillet> Fillets(const TrackData& track, const std::string& source) {
    const std::size_t n = track.corners.size();
    std::vector<Fillet> fillets(n);
    auto corner = [&](std::size_t i) { return glm::vec2(track.corners[i % n].x, track.corners[i % n].y); };
    for (std::size_t i = 0; i < n; ++i) {
        glm::vec2 p = corner(i), before = corner(i + n - 1), after = corner(i + 1);
        // Also keeps the normalize calls below from getting a zero vector.
        if (glm::distance(p, before) < 0.5f || glm::distance(p, after) < 0.5f)
            throw TrackError(source + ".road.corners[" + std::to_string(i) + "]: lies on its neighbour");
        glm::vec2 d1 = glm::normalize(p - before), d2 = glm::normalize(after - p);
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN;
        // hence the clamp.
        float turn = std::acos(std::clamp(glm::dot(d1, d2), -1.0f, 1.0f)); // radians the road turns here
        Fillet& f = fillets[i];
        f.entry = f.exit = p;
        // Almost straight on, d2 - d1 is near zero and gives no usable direction to a centre, so
        // the corner stays a plain point with entry and exit on it.
        if (turn < 1e-3f) continue;
        // The tangent length grows without bound toward a half turn; at 3.05 radians it is already
        // about 22 times the radius.
        if (turn > 3.05f)
            throw TrackError(source + ".road.corners[" + std::to_string(i) + "]: turns back on itself; split the turn over two corners");
        f.radius = track.corners[i].z > 0.0f ? track.corners[i].z : track.cornerRadius;
        // For a right-angle turn of radius 20, the tangent is 20 * tan(45°) = 20 m and the centre
        // lies 20 / cos(45°) = 28.3 m from the corner, on the inside of the bend.
        f.tangent = f.radius * std::tan(0.5f * turn);
        f.entry = p - d1 * f.tangent;
        f.exit = p + d2 * f.tangent;
        f.centre = p + glm::normalize(d2 - d1) * (f.radius / std::cos(0.5f * turn));
        f.arc = true;
    }
    for (std::size_t i = 0; i < n; ++i) {
        float room = glm::distance(corner(i), corner(i + 1));
        // Two roundings share each straight: tangents of 30 and 25 m need 55 m, so corners 50 m
        // apart are refused. Otherwise one arc would begin before the last had ended and the path
        // would double back.
        float need = fillets[i].tangent + fillets[(i + 1) % n].tangent;
        if (need > room + 1e-3f)
            throw TrackError(source + ".road.corners[" + std::to_string(i) + "]: its radius and the next corner's need " +
                             Metres(need) + " m of straight, the corners are " + Metres(room) + " m apart");
    }
    return fillets;
}

// Skips a point that repeats the last one, as happens where two arcs meet with no straight between
// them.
void Push(std::vector<glm::vec3>& points, const glm::vec2& p) {
    glm::vec3 point(p.x, 0.0f, p.y);
    if (points.empty() || glm::distance(points.back(), point) > 1e-3f) points.push_back(point);
}

void AddArc(std::vector<glm::vec3>& points, const Fillet& f, float spacing) {
    glm::vec2 from = f.entry - f.centre, to = f.exit - f.centre;
    float sweep = std::atan2(Cross(from, to), glm::dot(from, to)); // signed, the short way
    int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) * f.radius / spacing)));
    float start = std::atan2(from.y, from.x);
    // Stops short of the exit, which the next straight adds as its first point.
    for (int k = 0; k < steps; ++k) {
        float a = start + sweep * static_cast<float>(k) / static_cast<float>(steps);
        Push(points, f.centre + f.radius * glm::vec2(std::cos(a), std::sin(a)));
    }
}

// Rounds the number of steps up, so points are at most `spacing` apart: 7 m at a spacing of 2
// gives 4 steps of 1.75 m. The end point is left to the piece that follows.
void AddStraight(std::vector<glm::vec3>& points, const glm::vec2& from, const glm::vec2& to, float spacing) {
    int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(from, to) / spacing)));
    for (int k = 0; k < steps; ++k) Push(points, glm::mix(from, to, static_cast<float>(k) / static_cast<float>(steps)));
}

} // namespace

TrackLine::TrackLine(const TrackData& track, const std::string& source) {
    std::vector<Fillet> fillets = Fillets(track, source);
    const std::size_t n = fillets.size();
    std::vector<glm::vec3> points;
    // The lap starts where the first corner ends.
    for (std::size_t i = 1; i <= n; ++i) {
        // The modulo brings the first corner in last, so its arc closes the loop.
        AddStraight(points, fillets[i - 1].exit, fillets[i % n].entry, track.spacing);
        if (fillets[i % n].arc) AddArc(points, fillets[i % n], track.spacing);
    }
    // The closed path joins its last point to its first by itself; a repeated point would add a
    // segment of no length.
    if (points.size() > 2 && glm::distance(points.front(), points.back()) < 1e-3f) points.pop_back();
    mPath = DrivePath(std::move(points), true);
    IndexSegments();
}

// Files each segment in all the cells its bounding box touches, so one that crosses a cell border
// is found from either side.
void TrackLine::IndexSegments() {
    const auto& points = mPath.Points();
    for (std::size_t i = 0; i < points.size(); ++i) {
        glm::vec3 a = points[i], b = points[(i + 1) % points.size()];
        int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) / kCell)), x1 = static_cast<int>(std::floor(std::max(a.x, b.x) / kCell));
        int z0 = static_cast<int>(std::floor(std::min(a.z, b.z) / kCell)), z1 = static_cast<int>(std::floor(std::max(a.z, b.z) / kCell));
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z) mCells[CellKey(x, z)].push_back(static_cast<std::uint32_t>(i));
    }
}

glm::vec3 TrackLine::Tangent(float distance) const { return mPath.TangentAt(distance); }

// The tangent turned a quarter in the ground plane: heading +Z gives +X.
glm::vec3 TrackLine::Right(float distance) const {
    glm::vec3 t = mPath.TangentAt(distance);
    return {t.z, 0.0f, -t.x};
}

glm::vec3 TrackLine::Point(float distance, float offset, float height) const {
    return mPath.PointAt(distance) + Right(distance) * offset + glm::vec3(0.0f, height, 0.0f);
}

glm::quat TrackLine::Heading(float distance) const {
    glm::vec3 t = mPath.TangentAt(distance);
    return glm::angleAxis(std::atan2(t.x, t.z), glm::vec3(0, 1, 0));
}

TrackPose TrackLine::Pose(float distance, float offset, float height) const {
    return {Point(distance, offset, height), Heading(distance)};
}

// Includes both ends: 10 m with a step of 4 gives 3 steps and 4 points. Steps are measured on the
// centre line, so with an offset the points spread or bunch up in bends.
std::vector<glm::vec3> TrackLine::Stretch(float from, float to, float offset, float height, float step) const {
    if (to < from) to += mPath.Length();
    std::vector<glm::vec3> points;
    int steps = std::max(1, static_cast<int>(std::ceil((to - from) / step)));
    for (int k = 0; k <= steps; ++k) {
        float d = from + (to - from) * static_cast<float>(k) / static_cast<float>(steps);
        points.push_back(Point(mPath.Wrap(d), offset, height));
    }
    return points;
}

// Measures in the ground plane, ignoring height. The result is capped at `reach`: a value equal to
// it only says that no part of the path was found nearer.
float TrackLine::DistanceFrom(const glm::vec3& position, float reach) const {
    const auto& points = mPath.Points();
    const glm::vec2 p(position.x, position.z);
    const int cx = static_cast<int>(std::floor(p.x / kCell)), cz = static_cast<int>(std::floor(p.y / kCell));
    const int span = static_cast<int>(std::ceil(reach / kCell));
    float best = reach;
    for (int x = cx - span; x <= cx + span; ++x)
        for (int z = cz - span; z <= cz + span; ++z) {
            auto cell = mCells.find(CellKey(x, z));
            if (cell == mCells.end()) continue;
            for (std::uint32_t i : cell->second) {
                glm::vec2 a(points[i].x, points[i].z), b(points[(i + 1) % points.size()].x, points[(i + 1) % points.size()].z);
                glm::vec2 ab = b - a;
                // Clamping keeps the nearest point on the segment: from (0, 0) to (10, 0), the
                // position (13, 4) gives 1.3, cut to 1, and a distance of 5. The lower bound on
                // the divisor avoids dividing by zero.
                float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
                best = std::min(best, glm::distance(p, a + ab * t));
            }
        }
    return best;
}

} // namespace vornask
