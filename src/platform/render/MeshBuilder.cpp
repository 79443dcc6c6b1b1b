// MeshBuilder: the shapes. Index:
//   grid helper ............ EmitGrid
//   boxes .................. BevelSamples, Box, BevelledBox
//   round shapes ........... Cylinder, Torus, Sphere, Lathe
//   sweeps and planes ...... Extrude, Plane
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Units.h"

namespace vornask {
namespace {

// Quads of a (nu + 1) x (nv + 1) vertex grid laid out row by row from `base`. The
// triangles face along du x dv; `flip` turns them the other way.
void EmitGrid(MeshData& data, std::uint32_t base, int nu, int nv, bool flip) {
    // A row holds nu + 1 vertices, one more than its cells: with nu = 4, vertex (2, 1) is base +
    // 7.
    auto at = [&](int i, int j) { return base + static_cast<std::uint32_t>(j * (nu + 1) + i); };
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            // The corners go round the cell, a to b along u and b to c along v, and both triangles
            // share the diagonal a-c.
            std::uint32_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            if (flip) data.indices.insert(data.indices.end(), {a, c, b, a, d, c});
            else data.indices.insert(data.indices.end(), {a, b, c, a, c, d});
        }
}

// Sample coordinates across one axis of half extent h: flat middle plus, with a bevel,
// `segments` steps on each rounded side spaced so the rounding turns by equal angles.
std::vector<float> BevelSamples(float h, float bevel, int segments) {
    std::vector<float> samples;
    if (bevel <= 0.0f || segments <= 0) return {-h, h};
    float inner = h - bevel;
    // On a face the offset past inner is bevel * tan(angle) for angles from 0 to 45 degrees; the
    // adjoining face covers the other 45. With h = 1, bevel = 0.2 and two segments the samples are
    // -1, -0.883, -0.8, 0.8, 0.883 and 1.
    for (int k = segments; k >= 0; --k) samples.push_back(-inner - bevel * std::tan(0.25f * units::kPi * k / segments));
    for (int k = 0; k <= segments; ++k) {
        float s = inner + bevel * std::tan(0.25f * units::kPi * k / segments);
        // When the bevel takes up the whole half extent, inner is 0 and both sides start at the
        // same point. Dropping the repeat avoids a column of zero width.
        if (s > samples.back() + 1e-6f) samples.push_back(s);
    }
    return samples;
}

glm::vec3 AnyPerpendicular(const glm::vec3& v) {
    // The helper axis must not be parallel to v, or the cross product would vanish and normalize
    // would divide by zero. The 0.99 test expects v to have unit length.
    glm::vec3 other = std::abs(v.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(other, v));
}

} // namespace

// With no bevel each face is one quad with its own corners, 24 vertices and 12 triangles in all.
MeshData MeshBuilder::Box(const glm::vec3& size) { return BevelledBox(size, 0.0f, 0); }

MeshData MeshBuilder::BevelledBox(const glm::vec3& size, float bevel, int segments) {
    // The lower limit keeps the UV division below finite when an edge length is zero.
    const glm::vec3 half = glm::max(size * 0.5f, glm::vec3(1e-5f));
    // A bevel beyond the smallest half extent would make inner negative and turn the clamp range
    // below inside out. A size of (2, 1, 4) allows at most 0.5.
    bevel = std::clamp(bevel, 0.0f, std::min({half.x, half.y, half.z}));
    const glm::vec3 inner = half - bevel;
    // Each face: normal axis n and tangent axes u, v with u x v = n.
    struct Face {
        int n, u, v;
        float sign;
    };
    // The negative faces swap u and v, so u x v points outwards on all six and EmitGrid needs no
    // flip.
    const Face faces[] = {{0, 1, 2, 1}, {0, 2, 1, -1}, {1, 2, 0, 1}, {1, 0, 2, -1}, {2, 0, 1, 1}, {2, 1, 0, -1}};
    MeshData data;
    for (const Face& f : faces) {
        std::vector<float> su = BevelSamples(half[f.u], bevel, segments);
        std::vector<float> sv = BevelSamples(half[f.v], bevel, segments);
        auto base = static_cast<std::uint32_t>(data.vertices.size());
        for (float b : sv)
            for (float a : su) {
                glm::vec3 p(0.0f);
                p[f.n] = f.sign * half[f.n];
                p[f.u] = a;
                p[f.v] = b;
                // p lies on the sharp box and core is the nearest point of the box shrunk by the
                // bevel. Moving out from core by the bevel length rounds edges and corners, while
                // points in the flat middle stay where they are. Along a shared edge two faces get
                // matching positions and normals, so the shading runs on without a seam.
                glm::vec3 core = glm::clamp(p, -inner, inner);
                glm::vec3 out = p - core;
                Vertex vertex;
                if (bevel > 0.0f) {
                    vertex.normal = glm::normalize(out);
                    vertex.position = core + vertex.normal * bevel;
                } else {
                    vertex.normal = glm::vec3(0.0f);
                    vertex.normal[f.n] = f.sign;
                    vertex.position = p;
                }
                // UVs come from the flat coordinates a and b, not the rounded position, so they
                // reach 0 and 1 at the face's border.
                vertex.uv = {(a + half[f.u]) / (2.0f * half[f.u]), (b + half[f.v]) / (2.0f * half[f.v])};
                data.vertices.push_back(vertex);
            }
        EmitGrid(data, base, static_cast<int>(su.size()) - 1, static_cast<int>(sv.size()) - 1, false);
    }
    return data;
}

MeshData MeshBuilder::Cylinder(float radius, float height, int segments, bool capped) {
    segments = std::max(segments, 3);
    const float top = height * 0.5f;
    MeshData data;
    for (int j = 0; j <= 1; ++j)
        for (int i = 0; i <= segments; ++i) {
            // The last column repeats the first so that u can end at 1 instead of jumping back to
            // 0. The modulo gives it the very same angle, so the seam has no gap.
            float a = units::kTwoPi * static_cast<float>(i % segments) / static_cast<float>(segments);
            glm::vec3 out(std::cos(a), 0.0f, std::sin(a));
            data.vertices.push_back({out * radius + glm::vec3(0, j ? top : -top, 0), out,
                                     {static_cast<float>(i) / static_cast<float>(segments), static_cast<float>(j)}});
        }
    // At angle 0 the columns advance towards +Z and the rows towards +Y, and Z x Y is -X, which is
    // inwards; hence the flip.
    EmitGrid(data, 0, segments, 1, true);
    if (!capped) return data;
    for (int side = 0; side <= 1; ++side) {
        const float y = side ? top : -top;
        const glm::vec3 normal(0, side ? 1.0f : -1.0f, 0);
        auto centre = static_cast<std::uint32_t>(data.vertices.size());
        // Caps have vertices of their own because their normals point along Y, while those of the
        // wall point outwards from the axis.
        data.vertices.push_back({{0, y, 0}, normal, {0.5f, 0.5f}});
        for (int i = 0; i < segments; ++i) {
            float a = units::kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
            glm::vec2 c(std::cos(a), std::sin(a));
            data.vertices.push_back({{c.x * radius, y, c.y * radius}, normal, c * 0.5f + 0.5f});
        }
        for (int i = 0; i < segments; ++i) {
            std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
            // Cap UVs follow position, so no seam column is needed and the rim simply wraps: with
            // 8 segments the last triangle joins rim point 7 to 0.
            std::uint32_t b = centre + 1 + static_cast<std::uint32_t>((i + 1) % segments);
            // The rim runs from +X towards +Z, and X x Z is -Y, so the order centre, a, b faces
            // down. The top cap needs the reverse.
            if (side) data.indices.insert(data.indices.end(), {centre, b, a});
            else data.indices.insert(data.indices.end(), {centre, a, b});
        }
    }
    return data;
}

MeshData MeshBuilder::Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    majorSegments = std::max(majorSegments, 3);
    minorSegments = std::max(minorSegments, 3);
    MeshData data;
    for (int j = 0; j <= minorSegments; ++j) {
        // t goes round the tube, starting on the outer side and rising towards +Y. Both directions
        // repeat their first row or column at the end for the UV seam.
        float t = units::kTwoPi * static_cast<float>(j % minorSegments) / static_cast<float>(minorSegments);
        for (int i = 0; i <= majorSegments; ++i) {
            float a = units::kTwoPi * static_cast<float>(i % majorSegments) / static_cast<float>(majorSegments);
            glm::vec3 radial(std::cos(a), 0.0f, std::sin(a));
            // radial and Y are perpendicular unit vectors, so this sum already has unit length.
            glm::vec3 normal = radial * std::cos(t) + glm::vec3(0, std::sin(t), 0);
            data.vertices.push_back({radial * majorRadius + normal * minorRadius, normal,
                                     {static_cast<float>(i) / static_cast<float>(majorSegments),
                                      static_cast<float>(j) / static_cast<float>(minorSegments)}});
        }
    }
    EmitGrid(data, 0, majorSegments, minorSegments, true);
    return data;
}

MeshData MeshBuilder::Sphere(float radius, int segments, int rings) {
    rings = std::max(rings, 2);
    std::vector<glm::vec2> profile;
    for (int k = 0; k <= rings; ++k) {
        float lat = -units::kHalfPi + units::kPi * static_cast<float>(k) / static_cast<float>(rings);
        // The cosine need not round to exactly 0 at the poles, so the radius is set there. Lathe
        // then sees a true pole and leaves out its flat triangles.
        profile.push_back({k == 0 || k == rings ? 0.0f : radius * std::cos(lat), radius * std::sin(lat)});
    }
    // Neighbouring profile segments turn by 180 / rings degrees. Four rings turn by 45, which
    // Lathe's default crease of 30 would leave faceted; 90 smooths them.
    return Lathe(profile, segments, 90.0f);
}

MeshData MeshBuilder::Lathe(const std::vector<glm::vec2>& profile, int segments, float creaseDegrees) {
    MeshData data;
    if (profile.size() < 2) return data;
    segments = std::max(segments, 3);
    const std::size_t count = profile.size();
    // 2D normals (radial, y) of each profile segment and the profile's running length.
    std::vector<glm::vec2> segmentNormals;
    std::vector<float> length{0.0f};
    for (std::size_t k = 0; k + 1 < count; ++k) {
        glm::vec2 d = profile[k + 1] - profile[k];
        float l = glm::length(d);
        segmentNormals.push_back(l > 0.0f ? glm::vec2(d.y, -d.x) / l : glm::vec2(1, 0));
        length.push_back(length.back() + l);
    }
    const float total = std::max(length.back(), 1e-6f);
    // Unit normals are compared by cosine, so a smaller dot product means a sharper corner: 30
    // degrees gives a limit of about 0.866.
    const float creaseCos = std::cos(glm::radians(creaseDegrees));
    // The normal at point k seen from segment `seg`: smooth across gentle corners.
    auto pointNormal = [&](std::size_t k, std::size_t seg) {
        // For seg 0 and k 0 the subtraction wraps to a huge index. hasOther is false in that case
        // and must be tested before segmentNormals[other] is read.
        std::size_t other = k == seg ? seg - 1 : seg + 1; // the neighbouring segment at k
        bool hasOther = (k == seg && k > 0) || (k == seg + 1 && k + 1 < count);
        if (!hasOther || glm::dot(segmentNormals[seg], segmentNormals[other]) < creaseCos) return segmentNormals[seg];
        // Both segments at a smooth corner compute this same sum, so their separate vertices shade
        // as one surface.
        return glm::normalize(segmentNormals[seg] + segmentNormals[other]);
    };
    for (std::size_t seg = 0; seg + 1 < count; ++seg) {
        if (length[seg + 1] - length[seg] <= 0.0f) continue;
        auto base = static_cast<std::uint32_t>(data.vertices.size());
        // Each segment emits its own bottom and top ring, which lets a sharp corner carry two
        // different normals at one position.
        for (std::size_t end = 0; end <= 1; ++end) {
            std::size_t k = seg + end;
            glm::vec2 n2 = pointNormal(k, seg);
            for (int i = 0; i <= segments; ++i) {
                float a = units::kTwoPi * static_cast<float>(i % segments) / static_cast<float>(segments);
                glm::vec3 radial(std::cos(a), 0.0f, std::sin(a));
                data.vertices.push_back({radial * profile[k].x + glm::vec3(0, profile[k].y, 0),
                                         glm::normalize(radial * n2.x + glm::vec3(0, n2.y, 0)),
                                         {static_cast<float>(i) / static_cast<float>(segments), length[k] / total}});
            }
        }
        // On the axis a whole ring falls on one point, so the triangle with two corners in that
        // ring has no area and is left out. A sphere of 16 segments and 8 rings has (2 * 8 - 2) *
        // 16 = 224 triangles.
        const bool poleBottom = profile[seg].x <= 1e-6f, poleTop = profile[seg + 1].x <= 1e-6f;
        for (int i = 0; i < segments; ++i) {
            auto a = base + static_cast<std::uint32_t>(i), b = a + 1;
            auto d = base + static_cast<std::uint32_t>(segments + 1 + i), c = d + 1;
            if (!poleBottom) data.indices.insert(data.indices.end(), {a, c, b});
            if (!poleTop) data.indices.insert(data.indices.end(), {a, d, c});
        }
    }
    return data;
}

MeshData MeshBuilder::Extrude(const std::vector<glm::vec2>& profileIn, const std::vector<glm::vec3>& pathIn,
                              bool closedPath, bool closedProfile, float vPerMetre) {
    MeshData data;
    std::vector<glm::vec2> profile = profileIn;
    // Closing needs at least three points, since two would only double back over the same line.
    // Repeating the first point turns a triangle's 3 points into 4, and so into 3 segments.
    if (closedProfile && profile.size() > 2) profile.push_back(profile.front());
    if (profile.size() < 2 || pathIn.size() < 2) return data;
    const std::size_t n = pathIn.size();
    // Frames along the path: tangent, right (scaled at corners so widths stay true), up.
    std::vector<glm::vec3> path = pathIn, rights, ups;
    std::vector<float> distance{0.0f};
    auto segmentDir = [&](std::size_t i) { // direction from point i to the next one
        glm::vec3 d = pathIn[(i + 1) % n] - pathIn[i];
        float l = glm::length(d);
        return l > 0.0f ? d / l : glm::vec3(0, 0, 1);
    };
    for (std::size_t i = 0; i < n; ++i) {
        // On an open path an end point has one neighbour, whose direction then serves as both prev
        // and next. A closed path wraps round instead.
        bool hasPrev = closedPath || i > 0, hasNext = closedPath || i + 1 < n;
        glm::vec3 prev = hasPrev ? segmentDir((i + n - 1) % n) : segmentDir(i);
        glm::vec3 next = hasNext ? segmentDir(i) : prev;
        glm::vec3 tangent = glm::normalize(prev + next);
        // If the path turns straight back, prev and next cancel and the normalised sum is not
        // finite, so the outgoing direction is used.
        if (!std::isfinite(tangent.x)) tangent = next;
        glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), tangent);
        // right is level for any path that isn't vertical, so the section does not roll. On a
        // vertical stretch the cross product with Y vanishes and any perpendicular is taken.
        right = glm::length(right) > 1e-4f ? glm::normalize(right) : AnyPerpendicular(tangent);
        glm::vec3 segRight = glm::cross(glm::vec3(0, 1, 0), next);
        // On a level path this is the cosine of half the turn. A 90 degree corner gives 0.707, so
        // right grows by 1.414 and the strip keeps its width on both sides. The limit of 0.3 caps
        // the stretch at about 3.3 times in hairpins.
        float mitre = glm::length(segRight) > 1e-4f ? glm::dot(right, glm::normalize(segRight)) : 1.0f;
        rights.push_back(right / std::max(mitre, 0.3f));
        ups.push_back(glm::cross(tangent, right));
        if (i > 0) distance.push_back(distance.back() + glm::distance(pathIn[i], pathIn[i - 1]));
    }
    if (closedPath) { // repeat the first frame at the end so the UVs run on
        // The closing stretch counts towards the length: a square of four points with sides of 10
        // gives five frames at 0, 10, 20, 30 and 40.
        distance.push_back(distance.back() + glm::distance(pathIn.front(), pathIn.back()));
        path.push_back(path.front());
        rights.push_back(rights.front());
        ups.push_back(ups.front());
    }
    std::vector<float> across{0.0f};
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) across.push_back(across.back() + glm::distance(profile[k], profile[k + 1]));
    const float acrossTotal = std::max(across.back(), 1e-6f);
    const int rings = static_cast<int>(path.size());
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        glm::vec2 d = profile[k + 1] - profile[k];
        if (glm::length(d) <= 0.0f) continue;
        // The normal lies to the left of the walking direction: a segment running towards +x, (1,
        // 0), gets (0, 1), which is up.
        glm::vec2 n2 = glm::vec2(-d.y, d.x) / glm::length(d);
        auto base = static_cast<std::uint32_t>(data.vertices.size());
        for (std::size_t end = 0; end <= 1; ++end)
            for (int i = 0; i < rings; ++i) {
                const glm::vec2 q = profile[k + end];
                glm::vec3 right = rights[static_cast<std::size_t>(i)], up = ups[static_cast<std::size_t>(i)];
                // right may be stretched at a corner. Positions need that length, but it would
                // tilt the normal, so it is normalised here first.
                glm::vec3 normal = glm::normalize(glm::normalize(right) * n2.x + up * n2.y);
                data.vertices.push_back({path[static_cast<std::size_t>(i)] + right * q.x + up * q.y, normal,
                                         {across[k + end] / acrossTotal, distance[static_cast<std::size_t>(i)] * vPerMetre}});
            }
        // Columns follow the path and rows cross the profile. For a path along +Z and a profile
        // towards +x, Z x X is +Y, which agrees with n2, so no flip is needed.
        EmitGrid(data, base, rings - 1, 1, false);
    }
    return data;
}

MeshData MeshBuilder::Plane(float width, float depth, int subdivisions, float uvScale) {
    subdivisions = std::max(subdivisions, 1);
    MeshData data;
    for (int j = 0; j <= subdivisions; ++j)
        for (int i = 0; i <= subdivisions; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(subdivisions);
            float v = static_cast<float>(j) / static_cast<float>(subdivisions);
            data.vertices.push_back({{(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, {0, 1, 0}, {u * uvScale, v * uvScale}});
        }
    // Columns run along +X and rows along +Z, and X x Z is -Y, so the flip makes the ground face
    // up.
    EmitGrid(data, 0, subdivisions, subdivisions, true);
    return data;
}

} // namespace vornask
