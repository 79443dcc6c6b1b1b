/*
 * Builds a closed triangle mesh through a row of rounded cross-sections. Build turns each station
 * into a ring of points with Ring, joins neighbouring rings with triangles and averages their
 * normals for smooth shading. AddCap then closes both ends with flat fans. The joining relies on
 * the rings having equal point counts, which holds because one cornerSegments value serves them
 * all.
 */
#include "content/cars/BodyLoft.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace vornask {

std::vector<glm::vec3> BodyLoft::Ring(const LoftStation& s, int cornerSegments) {
    // A flat or inverted section is given 2 cm of height, measured up from its bottom.
    const float height = std::max(s.top - s.bottom, 0.02f);
    const float half = height * 0.5f, centre = s.bottom + half;
    // The 0.95 keeps a short straight piece on each side: with half = 0.1 and wider half widths, a
    // radius of 0.2 is cut to 0.095.
    const float r = std::clamp(s.radius, 0.001f, std::min({half, s.halfWidthBottom, s.halfWidthTop}) * 0.95f);
    // Corners counter-clockwise seen from the front: bottom right, top right, top left,
    // bottom left; each arc starts where the side before it ends.
    struct Corner {
        float sx, sy, from;
    };
    const Corner corners[] = {{1, -1, -90.0f}, {1, 1, 0.0f}, {-1, 1, 90.0f}, {-1, -1, 180.0f}};
    std::vector<glm::vec3> ring;
    for (const Corner& c : corners) {
        float halfWidth = c.sy > 0 ? s.halfWidthTop : s.halfWidthBottom;
        glm::vec2 centreOf(c.sx * (halfWidth - r), centre + c.sy * (half - r));
        // Both ends of the arc are included, so a ring has 4 * (cornerSegments + 1) points: 16 for
        // 3 segments.
        for (int k = 0; k <= cornerSegments; ++k) {
            float a = glm::radians(c.from + 90.0f * static_cast<float>(k) / static_cast<float>(cornerSegments));
            ring.emplace_back(centreOf.x + std::cos(a) * r, centreOf.y + std::sin(a) * r, s.z);
        }
    }
    return ring;
}

void BodyLoft::AddCap(MeshData& data, const std::vector<glm::vec3>& ring, float facing) {
    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : ring) centre += p;
    centre /= static_cast<float>(ring.size());
    const glm::vec3 normal(0.0f, 0.0f, facing);
    auto base = static_cast<std::uint32_t>(data.vertices.size());
    // The cap has its own copies of the ring points, so its flat normal does not mix with the
    // smooth ones of the shell. The centre is vertex `base` and the ring starts at base + 1.
    data.vertices.push_back({centre, normal, {0.5f, 0.5f}});
    for (const glm::vec3& p : ring) data.vertices.push_back({p, normal, {p.x, p.y}});
    const auto count = static_cast<std::uint32_t>(ring.size());
    for (std::uint32_t j = 0; j < count; ++j) {
        std::uint32_t a = base, b = base + 1 + j, c = base + 1 + (j + 1) % count;
        glm::vec3 n = glm::cross(data.vertices[b].position - centre, data.vertices[c].position - centre);
        // Flips the triangle when its winding faces away from the wanted side, so the same loop
        // serves both ends.
        if (n.z * facing < 0.0f) std::swap(b, c);
        data.indices.insert(data.indices.end(), {a, b, c});
    }
}

MeshData BodyLoft::Build(const std::vector<LoftStation>& stations, int cornerSegments) {
    MeshData data;
    // One section cannot enclose anything, so the mesh stays empty.
    if (stations.size() < 2) return data;
    cornerSegments = std::max(cornerSegments, 1);
    std::vector<std::vector<glm::vec3>> rings;
    for (const LoftStation& s : stations) rings.push_back(Ring(s, cornerSegments));
    const std::size_t m = rings.front().size();
    for (std::size_t i = 0; i < rings.size(); ++i)
        for (std::size_t j = 0; j < m; ++j)
            data.vertices.push_back({rings[i][j], glm::vec3(0.0f), {static_cast<float>(j) / m, rings[i][j].z}});

    std::vector<glm::vec3> normals(data.vertices.size(), glm::vec3(0.0f));
    // The modulo closes the ring, as column m is column 0 again.
    auto at = [m](std::size_t i, std::size_t j) { return static_cast<std::uint32_t>(i * m + j % m); };
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        const LoftStation& s = stations[i];
        for (std::size_t j = 0; j < m; ++j) {
            std::uint32_t quad[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            for (int t = 0; t < 2; ++t) {
                // The two passes split the quad into corners 0, 1, 2 and 0, 2, 3.
                std::uint32_t a = quad[0], b = quad[1 + t], c = quad[2 + t];
                glm::vec3 pa = data.vertices[a].position, pb = data.vertices[b].position, pc = data.vertices[c].position;
                glm::vec3 n = glm::cross(pb - pa, pc - pa);
                glm::vec3 mid = (pa + pb + pc) / 3.0f;
                // Outward means away from the section's mid-height axis. Triangles that point
                // inward are turned round, so the ring's direction need not be relied on.
                glm::vec3 outward(mid.x, mid.y - 0.5f * (s.bottom + s.top), 0.0f);
                if (glm::dot(n, outward) < 0.0f) {
                    std::swap(b, c);
                    n = -n;
                }
                data.indices.insert(data.indices.end(), {a, b, c});
                // The cross product is added without normalising. Its length is twice the
                // triangle's area, so large faces weigh more in the shared normal.
                for (std::uint32_t v : {a, b, c}) normals[v] += n;
            }
        }
    }
    for (std::size_t v = 0; v < normals.size(); ++v) {
        float l = glm::length(normals[v]);
        // Where the sum is zero, up is used instead of dividing by zero.
        data.vertices[v].normal = l > 0.0f ? normals[v] / l : glm::vec3(0, 1, 0);
    }
    // The caps go in after the normals are written, with normals of their own. In rising z the
    // first ring faces -Z and the last +Z.
    AddCap(data, rings.front(), -1.0f);
    AddCap(data, rings.back(), 1.0f);
    return data;
}

} // namespace vornask
